/*
 * Converts between the two encodings by way of single code points. Towards UTF-8, the surrogate
 * halves are joined here and high_ keeps an unpaired one between calls. Towards UTF-16,
 * Utf8Decoder judges the bytes and each call starts afresh, so nothing is carried over.
 */
#include "io/utf16.h"

#include <cstddef>
#include <cstdint>

#include "io/utf8.h"

namespace tormal {

namespace {

bool is_high_surrogate(char32_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool is_low_surrogate(char32_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

void append_utf8(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // U+FFFD splits into F, 3F and 3D, which gives EF BF BD.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

void append_utf16(char32_t cp, std::u16string& out) {
  if (cp < 0x10000) {
    out += static_cast<char16_t>(cp);
  } else {
    // What is left fits in 20 bits, ten for each half: U+1F389 leaves 0xF389, hence 0x3C and
    // 0x389, giving D83C DF89.
    cp -= 0x10000;
    out += static_cast<char16_t>(0xD800 | (cp >> 10));
    out += static_cast<char16_t>(0xDC00 | (cp & 0x3FF));
  }
}

}  // namespace

void Utf16ToUtf8::convert(std::u16string_view units, std::string& out) {
  for (const char16_t unit : units) {
    if (high_ != 0) {
      if (is_low_surrogate(unit)) {
        // For D83C DF89 the halves are 0x3C and 0x389, and 0x10000 + 0xF000 + 0x389 is U+1F389.
        const std::uint32_t high_bits = std::uint32_t{high_} - 0xD800u;
        const std::uint32_t low_bits = std::uint32_t{unit} - 0xDC00u;
        append_utf8(0x10000u + (high_bits << 10u) + low_bits, out);
        high_ = 0;
        continue;
      }
      // The waiting half turned out to be lone. The current unit is still unhandled and goes on
      // below, where it may start a pair itself.
      append_utf8(kReplacement, out);
      high_ = 0;
    }
    if (is_high_surrogate(unit)) {
      high_ = unit;
    } else if (is_low_surrogate(unit)) {
      append_utf8(kReplacement, out);
    } else {
      append_utf8(unit, out);
    }
  }
}

void utf8_to_utf16(std::string_view text, std::u16string& out) {
  out.clear();
  Utf8Decoder decoder;
  for (std::size_t at = 0; at < text.size();) {
    // Must be asked before feed(), which drops a broken sequence and so leaves in_sequence() false
    // after either kind of kInvalid. A byte fed again is then a starting one, so the loop moves
    // on.
    const bool starting = !decoder.in_sequence();
    switch (decoder.feed(static_cast<unsigned char>(text[at]))) {
      case Utf8Decoder::Step::kMore:
        ++at;
        break;
      case Utf8Decoder::Step::kDone:
        append_utf16(decoder.code_point(), out);
        ++at;
        break;
      case Utf8Decoder::Step::kInvalid:
        append_utf16(kReplacement, out);
        // A byte that broke off a sequence may begin the next one.
        if (starting) ++at;
        break;
    }
  }
  // The text ended inside a sequence; its bytes so far share one U+FFFD.
  if (decoder.in_sequence()) append_utf16(kReplacement, out);
}

}  // namespace tormal
