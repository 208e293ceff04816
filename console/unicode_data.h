// The Unicode data that the answer syntax needs: the decimal digits of every
// script and the white space. It lives in unicode_data.cc, which
// gen_unicode_data.py writes from the Unicode Character Database; the
// lookups in it are in unicode_tables.h.

#ifndef TORMAL_CONSOLE_UNICODE_DATA_H_
#define TORMAL_CONSOLE_UNICODE_DATA_H_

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

}  // namespace tormal

#endif  // TORMAL_CONSOLE_UNICODE_DATA_H_
