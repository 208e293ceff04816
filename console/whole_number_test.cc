#include "console/whole_number.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tormal {
namespace {

std::optional<std::int64_t> parse_whole(const std::string& line) {
  WholeNumberParser parser;
  parser.feed(line);
  return parser.finish();
}

// The same line fed a byte at a time, so that every UTF-8 sequence and
// every state is split across pieces.
std::optional<std::int64_t> parse_bytewise(const std::string& line) {
  WholeNumberParser parser;
  for (char c : line) parser.feed(std::string_view(&c, 1));
  return parser.finish();
}

struct Case {
  std::string line;
  std::optional<std::int64_t> value;  // nullopt: not a whole number
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << '"';
  for (unsigned char ch : c.line) {
    if (ch >= 0x20 && ch < 0x7F) {
      *os << ch;
    } else {
      *os << "\\x" << std::hex << int{ch} << std::dec;
    }
  }
  *os << '"';
}

class WholeNumberTest : public testing::TestWithParam<Case> {};

TEST_P(WholeNumberTest, JudgesTheLineWholeAndInPieces) {
  EXPECT_EQ(parse_whole(GetParam().line), GetParam().value);
  EXPECT_EQ(parse_bytewise(GetParam().line), GetParam().value);
}

const std::int64_t kSat = kSaturatedMagnitude;

// The tables keep their hand-made layout: one case or a few short ones per
// line, with the code point named beside it.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    WellFormed, WholeNumberTest,
    testing::Values(
        Case{"2", 2}, Case{" 2 ", 2}, Case{"+1", 1}, Case{"01", 1},
        Case{"1_0", 10}, Case{"1_2_3", 123}, Case{"-1", -1}, Case{"0", 0},
        Case{"-0", 0}, Case{"+0_0", 0}, Case{"\t 24\r", 24},
        Case{"\v\f7", 7},
        // U+00A0 no-break space, U+3000 ideographic space, U+2029
        // paragraph separator, U+0085 next line.
        Case{"\xC2\xA0" "2" "\xE3\x80\x80", 2},
        Case{"\xE2\x80\xA9" "1" "\xC2\x85", 1},
        Case{"\xEF\xBC\x92", 2},           // U+FF12 fullwidth two
        Case{"\xD9\xA3", 3},               // U+0663 Arabic-Indic three
        Case{"1\xD9\xA2", 12},             // scripts may mix
        Case{"\xD9\xA1\xD9\xA0", 10},     // Arabic-Indic one zero
        Case{"\xDF\x81\xDF\x82", 12},     // NKo one two: 0xDF, the last
                                           // two-byte lead
        Case{"\xF0\x9D\x9F\x97", 9},       // U+1D7D7 mathematical bold nine
        Case{"-\xE0\xA5\xAA_\xE0\xA5\xAB", -45},  // Devanagari 4_5
        Case{"4611686018427387903", kSat - 1},
        Case{"4611686018427387904", kSat},
        Case{"999999999999999999999999999999", kSat},
        Case{"-999999999999999999999999999999", -kSat},
        Case{std::string(4300, '9'), kSat},
        Case{std::string(4299, '0') + "1", 1},
        Case{std::string(1, '1').append(4299, '0'), kSat},
        // Underscores do not count towards the limit.
        Case{[] {
               std::string s = "1";
               for (int i = 1; i < 4300; ++i) s += "_1";
               return s;
             }(),
             kSat}));

INSTANTIATE_TEST_SUITE_P(
    NotWholeNumbers, WholeNumberTest,
    testing::Values(
        Case{"", std::nullopt}, Case{"   ", std::nullopt},
        Case{"- 1", std::nullopt}, Case{"1 0", std::nullopt},
        Case{"1.0", std::nullopt}, Case{"1e0", std::nullopt},
        Case{"0x1", std::nullopt}, Case{"1__0", std::nullopt},
        Case{"_1", std::nullopt}, Case{"1_", std::nullopt},
        Case{"1_ ", std::nullopt}, Case{"1_ 2", std::nullopt},
        Case{"1 _2", std::nullopt}, Case{"+", std::nullopt},
        Case{"-", std::nullopt}, Case{"+-1", std::nullopt},
        Case{"--1", std::nullopt}, Case{"1-", std::nullopt},
        Case{"1+", std::nullopt}, Case{"2 +", std::nullopt},
        Case{"два", std::nullopt},
        Case{std::string("1\0", 2), std::nullopt},
        Case{std::string("\0", 1), std::nullopt},
        Case{std::string(4301, '1'), std::nullopt},
        Case{std::string(4301, '0'), std::nullopt},
        Case{"\xC2\xBD", std::nullopt},      // U+00BD one half: not Nd
        Case{"\xC2\xB2", std::nullopt},      // U+00B2 superscript two: No
        Case{"\xE2\x80\x8B" "1", std::nullopt},  // U+200B is not White_Space
        Case{"\x1C" "1", std::nullopt},          // nor is U+001C
        Case{"\xEF\xBC\x8B" "1", std::nullopt},  // U+FF0B fullwidth plus
        // The neighbours of the digits and of the ASCII white space.
        Case{"1:", std::nullopt}, Case{":1", std::nullopt},
        Case{"/1", std::nullopt}, Case{"1/", std::nullopt},
        Case{"\x08" "1", std::nullopt}, Case{"1\x0E", std::nullopt},
        Case{"\x1F" "1", std::nullopt}, Case{"1!", std::nullopt}
        ));

INSTANTIATE_TEST_SUITE_P(
    MalformedUtf8, WholeNumberTest,
    testing::Values(
        Case{"\xC0\xB2", std::nullopt},          // overlong '2'
        Case{"\xC1\xB2", std::nullopt},
        Case{"\xE0\x80\xB2", std::nullopt},      // overlong '2'
        Case{"\xE0\x9F\xBF", std::nullopt},      // overlong
        Case{"\xF0\x8F\xBF\xBF", std::nullopt},  // overlong
        Case{"\xED\xA0\x80" "1", std::nullopt},  // encoded surrogate
        Case{"\xF4\x90\x80\x80", std::nullopt},  // above U+10FFFF
        Case{"\xF5\x80\x80\x80", std::nullopt},
        Case{"1\xFF", std::nullopt}, Case{"\xFE", std::nullopt},
        Case{"\x80", std::nullopt},              // a lone continuation
        Case{"\x80" "1", std::nullopt},          // stray continuation
        Case{"1\xBF", std::nullopt},
        Case{"1\xEF\xBC", std::nullopt},         // truncated at the end
        Case{"\xEF\xBC" "2", std::nullopt},      // truncated before '2'
        Case{"2\xC2", std::nullopt},
        Case{"\xC2\xA0\xC2", std::nullopt}));
// clang-format on

TEST(WholeNumberParserTest, StartsAfreshAfterEachLine) {
  WholeNumberParser parser;
  parser.feed("-7_");
  EXPECT_EQ(parser.finish(), std::nullopt);
  parser.feed("\xEF\xBC");  // a truncated sequence must not leak over
  EXPECT_EQ(parser.finish(), std::nullopt);
  parser.feed("12");
  EXPECT_EQ(parser.finish(), 12);
  EXPECT_EQ(parser.finish(), std::nullopt);  // an empty line
}

}  // namespace
}  // namespace tormal
