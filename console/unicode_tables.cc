#include "console/unicode_tables.h"

#include <algorithm>

#include "console/unicode_data.h"

namespace tormal {

int digit_value(char32_t cp) {
  const char32_t* end = kDigitZeros + kDigitZeroCount;
  // The last zero not above cp is the only run that can hold it.
  const char32_t* next = std::upper_bound(kDigitZeros, end, cp);
  if (next == kDigitZeros) return -1;
  const char32_t zero = *(next - 1);
  return cp - zero < 10 ? static_cast<int>(cp - zero) : -1;
}

bool is_white_space(char32_t cp) {
  const CodePointRange* end = kWhiteSpace + kWhiteSpaceCount;
  const CodePointRange* range = std::lower_bound(
      kWhiteSpace, end, cp,
      [](const CodePointRange& r, char32_t c) { return r.last < c; });
  return range != end && range->first <= cp;
}

}  // namespace tormal
