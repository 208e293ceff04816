/*
 * Feeds reads to a decoder and checks both the UTF-8 gathered in one string and the point at which
 * Ctrl+Z ends the input.
 */
#include "io/console_input.h"

#include <gtest/gtest.h>

#include <string>

namespace tormal {
namespace {

TEST(ConsoleInputDecoderTest, LinesPassAsUtf8WithTheirCrLf) {
  ConsoleInputDecoder decoder;
  std::string out;
  EXPECT_TRUE(decoder.decode(u" 2\r\n", out));
  // The full-width two, U+FF12, takes three bytes in UTF-8.
  EXPECT_TRUE(decoder.decode(u"２\r\n", out));
  EXPECT_EQ(out, " 2\r\n\xEF\xBC\x92\r\n");
}

TEST(ConsoleInputDecoderTest, CtrlZAtTheStartOfALineEndsTheInputForGood) {
  // An empty first read leaves the decoder at a line start, just as a finished line does.
  for (const std::u16string first : {u"", u"1\r\n"}) {
    ConsoleInputDecoder decoder;
    std::string out;
    EXPECT_TRUE(decoder.decode(first, out));
    EXPECT_FALSE(decoder.decode(u"\x1A\r\n", out));
    // An ordinary line after the end is refused too.
    EXPECT_FALSE(decoder.decode(u"2\r\n", out));
    EXPECT_EQ(out, std::string(first.empty() ? "" : "1\r\n"));
  }
}

TEST(ConsoleInputDecoderTest, CtrlZInsideALineIsOnlyACharacter) {
  ConsoleInputDecoder decoder;
  std::string out;
  EXPECT_TRUE(decoder.decode(u"1\x1A\r\n", out));
  // A long line comes in several reads; the next read is not a line start.
  EXPECT_TRUE(decoder.decode(u"12", out));
  EXPECT_TRUE(decoder.decode(u"\x1A\r\n", out));
  EXPECT_EQ(out, "1\x1A\r\n12\x1A\r\n");
}

}  // namespace
}  // namespace tormal
