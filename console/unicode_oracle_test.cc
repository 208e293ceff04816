// The digit and white-space tables against ICU, an independent reading of
// the Unicode Character Database, over every code point.

#include <gtest/gtest.h>
#include <unicode/uchar.h>
#include <unicode/uversion.h>

#include <array>
#include <cstdio>
#include <iostream>

#include "console/unicode_data.h"
#include "console/unicode_tables.h"

namespace tormal {
namespace {

// "15.0.0" as {15, 0, 0}.
std::array<int, 3> tables_version() {
  std::array<int, 3> v{};
  EXPECT_EQ(std::sscanf(kUnicodeVersion, "%d.%d.%d", v.data(), &v[1], &v[2]),
            3);
  return v;
}

std::array<int, 3> icu_version() {
  UVersionInfo info;
  u_getUnicodeVersion(info);
  return {info[0], info[1], info[2]};
}

TEST(UnicodeOracleTest, TablesAgreeWithIcuOnEveryCodePoint) {
  // Code points that a newer Unicode assigned are unknown to an older ICU;
  // they cannot be checked here and are only counted.
  const bool tables_are_newer = tables_version() > icu_version();
  long exempt = 0;
  long digits = 0;
  long spaces = 0;
  for (UChar32 cp = 0; cp <= 0x10FFFF; ++cp) {
    if (tables_are_newer && u_charType(cp) == U_UNASSIGNED) {
      ++exempt;
      continue;
    }
    const auto c = static_cast<char32_t>(cp);
    const bool icu_digit = u_charType(cp) == U_DECIMAL_DIGIT_NUMBER;
    const int expected = icu_digit ? u_charDigitValue(cp) : -1;
    ASSERT_EQ(digit_value(c), expected) << "U+" << std::hex << cp;
    const bool icu_space = u_hasBinaryProperty(cp, UCHAR_WHITE_SPACE) != 0;
    ASSERT_EQ(is_white_space(c), icu_space) << "U+" << std::hex << cp;
    if (icu_digit) ++digits;
    if (icu_space) ++spaces;
  }
  const auto icu = icu_version();
  std::cout << "tables: Unicode " << kUnicodeVersion << "; ICU: Unicode "
            << icu[0] << '.' << icu[1] << '.' << icu[2] << "; " << digits
            << " digits and " << spaces << " white-space code points agree; "
            << exempt << " exempt as unassigned in ICU\n";
  RecordProperty("exempt", static_cast<int>(exempt));
}

}  // namespace
}  // namespace tormal
