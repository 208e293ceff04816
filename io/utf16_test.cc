/*
 * Checks both directions at the edges of each sequence length, and with input that is split, lone
 * or malformed. The UTF-8 side goes through one converter for all the pieces of a case, so that a
 * half kept between them counts. For malformed bytes the number of U+FFFD matters, not just their
 * presence.
 */
#include "io/utf16.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tormal {
namespace {

std::string to_utf8(const std::vector<std::u16string>& pieces) {
  Utf16ToUtf8 converter;
  std::string out;
  for (const std::u16string& piece : pieces) converter.convert(piece, out);
  return out;
}

const std::string kReplaced = "\xEF\xBF\xBD";  // U+FFFD

TEST(Utf16ToUtf8Test, ConvertsEveryLengthOfSequence) {
  EXPECT_EQ(to_utf8({u"1 Кучка ≥ 🎉\r\n"}), "1 Кучка ≥ 🎉\r\n");
  // Both sides of each change in length: 7F takes one byte, 80 and 7FF two, 800 and FFFF three.
  EXPECT_EQ(to_utf8({u"\u007F\u0080\u07FF\u0800\uFFFF"}),
            "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF");
  EXPECT_EQ(to_utf8({u"\U00010000\U0010FFFF"}),
            "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF");
}

TEST(Utf16ToUtf8Test, SurrogatePairSplitBetweenReads) {
  const char16_t high = 0xD83C;  // U+1F389 is D83C DF89
  const char16_t low = 0xDF89;
  EXPECT_EQ(to_utf8({{u'a', high}, {low, u'b'}}), "a🎉b");
  // An empty piece in between must not lose the waiting half.
  EXPECT_EQ(to_utf8({{high}, {}, {low}}), "🎉");
}

TEST(Utf16ToUtf8Test, LoneSurrogatesBecomeTheReplacementCharacter) {
  const char16_t high = 0xD83C;
  const char16_t low = 0xDF89;
  EXPECT_EQ(to_utf8({{high, u'2'}}), kReplaced + "2");
  EXPECT_EQ(to_utf8({{low, u'2'}}), kReplaced + "2");
  // The second high surrogate pushes out the first as U+FFFD, then pairs with the low one.
  EXPECT_EQ(to_utf8({{high, high, low}}), kReplaced + "🎉");
  EXPECT_EQ(to_utf8({{low, high}}), kReplaced);  // the high one still waits
  EXPECT_EQ(to_utf8({{high}, u"\n"}), kReplaced + "\n");
}

std::u16string to_utf16(std::string_view text) {
  // Old contents would show up in the result if out were appended to instead of replaced.
  std::u16string out = u"left over";
  utf8_to_utf16(text, out);
  return out;
}

TEST(Utf8ToUtf16Test, ConvertsTheProgramsTexts) {
  EXPECT_EQ(to_utf16(""), u"");
  EXPECT_EQ(to_utf16("\x1b[32;40m🎉 ПОБЕДА! (1–5) ≥1\x1b[0m\n"),
            u"\x1b[32;40m🎉 ПОБЕДА! (1–5) ≥1\x1b[0m\n");
  // The first character outside the Basic Multilingual Plane, and the last
  // inside it.
  EXPECT_EQ(to_utf16("\xF0\x90\x80\x80"), u"\U00010000");
  // The same character spelled as its two units, the lowest surrogate pair there is.
  EXPECT_EQ(to_utf16("\xF0\x90\x80\x80"), (std::u16string{0xD800, 0xDC00}));
  EXPECT_EQ(to_utf16("\xEF\xBF\xBF"), u"\uFFFF");
  EXPECT_EQ(to_utf16("\xF4\x8F\xBF\xBF"), u"\U0010FFFF");
}

TEST(Utf8ToUtf16Test, MalformedBytesBecomeTheReplacementCharacter) {
  const std::u16string r = u"\uFFFD";
  EXPECT_EQ(to_utf16("\xC0\xAF"), r + r);                  // overlong
  // E0 allows only A0..BF next, so 80 breaks it off; 80 and AF are then stray, which makes three.
  EXPECT_EQ(to_utf16("\xE0\x80\xAF"), r + r + r);          // overlong
  EXPECT_EQ(to_utf16("\xED\xA0\x80"), r + r + r);          // a surrogate
  EXPECT_EQ(to_utf16("\xF4\x90\x80\x80"), r + r + r + r);  // past U+10FFFF
  EXPECT_EQ(to_utf16("a\x80"
                     "b"),
            u"a" + r + u"b");                  // stray
  // E2 80 is a good start, so its two bytes become a single U+FFFD.
  EXPECT_EQ(to_utf16("a\xE2\x80"), u"a" + r);  // cut off
  EXPECT_EQ(to_utf16("\xE2"
                     "1"),
            r + u"1");
  // The "2" breaks off three good bytes, is fed again and survives as itself.
  EXPECT_EQ(to_utf16("\xF0\x9F\x8E"
                     "2\xF0\x9F\x8E\x89"),
            r + u"2🎉");  // broken off, then whole
}

}  // namespace
}  // namespace tormal
