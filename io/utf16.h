// Conversions between UTF-8, which the program speaks, and UTF-16, which a
// Windows console speaks.

#ifndef TORMAL_IO_UTF16_H_
#define TORMAL_IO_UTF16_H_

#include <string>
#include <string_view>

namespace tormal {

// U+FFFD REPLACEMENT CHARACTER, for what cannot be converted.
inline constexpr char32_t kReplacement = 0xFFFD;

// UTF-16 into UTF-8, piece by piece: a surrogate pair may be split between
// two pieces. A lone surrogate becomes U+FFFD, which no answer accepts.
class Utf16ToUtf8 {
 public:
  // Appends the UTF-8 of units to out; a high surrogate at the end waits
  // for the next piece.
  void convert(std::u16string_view units, std::string& out);

 private:
  char16_t high_ = 0;  // a high surrogate waiting for its low half, or 0
};

// A whole UTF-8 text into UTF-16, replacing out. Each ill-formed part
// becomes one U+FFFD: a byte that cannot begin a sequence, or the longest
// start of a sequence that breaks off.
void utf8_to_utf16(std::string_view text, std::u16string& out);

}  // namespace tormal

#endif  // TORMAL_IO_UTF16_H_
