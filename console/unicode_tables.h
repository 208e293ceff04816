// The Unicode sets that the answer syntax needs: decimal digits of every
// script and white space. The data lives in unicode_tables.cc, which
// gen_unicode_tables.py writes from the Unicode Character Database.

#ifndef TORMAL_CONSOLE_UNICODE_TABLES_H_
#define TORMAL_CONSOLE_UNICODE_TABLES_H_

#include <cstddef>
#include <iterator>

namespace tormal {

struct CodePointRange {
  char32_t first;
  char32_t last;  // inclusive
};

extern const char kUnicodeVersion[];

// Every decimal digit (general category Nd) belongs to a run of ten whose
// values are 0..9 in code point order; these are the zeros of the runs,
// ascending.
extern const char32_t kDigitZeros[];
extern const std::size_t kDigitZeroCount;

// Code points with the White_Space property, as ascending disjoint ranges.
extern const CodePointRange kWhiteSpace[];
extern const std::size_t kWhiteSpaceCount;

// The value 0..9 of a decimal digit, or -1 for any other code point.
int digit_value(char32_t cp);

bool is_white_space(char32_t cp);

}  // namespace tormal

#endif  // TORMAL_CONSOLE_UNICODE_TABLES_H_
