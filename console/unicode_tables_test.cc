/*
 * Holds the digit and white-space lookups to chosen code points and checks the data beneath them.
 * The first three tests go through digit_value and is_white_space. The last walks the arrays
 * directly, because the binary searches in those lookups rely on sorted entries that do not
 * overlap.
 */
#include "console/unicode_tables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "console/unicode_data.h"
#include "console/whole_number.h"

namespace tormal {
namespace {

TEST(UnicodeTablesTest, AsciiWhiteSpaceAndDigitsAreTheFamiliarOnes) {
  // The answer parser short-cuts ASCII; this holds it to the tables.
  for (char32_t cp = 0; cp < 0x80; ++cp) {
    const bool space = cp == ' ' || (cp >= '\t' && cp <= '\r');
    EXPECT_EQ(is_white_space(cp), space) << static_cast<std::uint32_t>(cp);
    const int digit = cp >= '0' && cp <= '9' ? static_cast<int>(cp - '0') : -1;
    EXPECT_EQ(digit_value(cp), digit) << static_cast<std::uint32_t>(cp);
  }
}

TEST(UnicodeTablesTest, KnowsDigitsOfOtherScripts) {
  EXPECT_EQ(digit_value(U'\uFF12'), 2);      // fullwidth
  EXPECT_EQ(digit_value(U'\u0660'), 0);      // Arabic-Indic
  EXPECT_EQ(digit_value(U'\u096F'), 9);      // Devanagari
  EXPECT_EQ(digit_value(U'\U0001D7CE'), 0);  // mathematical bold
  EXPECT_EQ(digit_value(U'\U0001D7FF'), 9);  // mathematical monospace
  EXPECT_EQ(digit_value(U'\U0001FBF5'), 5);  // segmented
  EXPECT_EQ(digit_value(U'\U00011F55'), 5);  // Kawi, new in Unicode 15.0
  // The nearest zero below is '0', U+0030, and 0xB2 - 0x30 = 130 is not below 10, hence -1.
  EXPECT_EQ(digit_value(U'\u00B2'), -1);     // superscript: No, not Nd
  EXPECT_EQ(digit_value(U'\u2460'), -1);     // circled one
  EXPECT_EQ(digit_value(U'\u4E00'), -1);     // CJK one is a letter
  EXPECT_EQ(digit_value(U'\U0010FFFF'), -1);
}

TEST(UnicodeTablesTest, KnowsWhiteSpaceBeyondAscii) {
  for (char32_t cp : {U'\u0085', U'\u00A0', U'\u1680', U'\u2000', U'\u200A',
                      U'\u2028', U'\u2029', U'\u202F', U'\u205F', U'\u3000'}) {
    EXPECT_TRUE(is_white_space(cp)) << static_cast<std::uint32_t>(cp);
  }
  // U+200B directly follows U+200A, accepted above, so it pins the inclusive end of that range.
  for (char32_t cp : {U'\u001C', U'\u180E', U'\u200B', U'\u2060', U'\uFEFF'}) {
    EXPECT_FALSE(is_white_space(cp)) << static_cast<std::uint32_t>(cp);
  }
}

TEST(UnicodeTablesTest, TablesAreSortedAndDisjoint) {
  for (std::size_t i = 1; i < kDigitZeroCount; ++i) {
    // Equality is allowed because runs may touch, as the mathematical digits do; a smaller gap
    // would let a later zero claim digits of the run before.
    EXPECT_GE(kDigitZeros[i], kDigitZeros[i - 1] + 10);
  }
  for (std::size_t i = 0; i < kWhiteSpaceCount; ++i) {
    EXPECT_LE(kWhiteSpace[i].first, kWhiteSpace[i].last);
    if (i > 0) {
      // Stricter than disjoint: ranges that merely touch fail too, so 9..13 followed by 14..20
      // would have to be one range.
      EXPECT_GT(kWhiteSpace[i].first, kWhiteSpace[i - 1].last + 1);
    }
  }
  EXPECT_GE(std::string(kUnicodeVersion), "15.0.0");
}

}  // namespace
}  // namespace tormal
