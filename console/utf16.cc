/*
 * Converts text between UTF-16 and UTF-8, putting kReplacement where the input is malformed
 * instead of failing. Utf16ToUtf8::convert appends to out and keeps a waiting high surrogate in
 * high_ between calls, so a pair may be split across two pieces. utf8_to_utf16 clears out first
 * and takes its text as complete, so a sequence cut off at the end is malformed.
 */
#include "console/utf16.h"

#include <cstdint>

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
    // Leaves 20 bits, ten for each surrogate: U+1F600 becomes 0xF600, which gives D83D DE00.
    cp -= 0x10000;
    out += static_cast<char16_t>(0xD800 | (cp >> 10));
    out += static_cast<char16_t>(0xDC00 | (cp & 0x3FF));
  }
}

// The code point of the well-formed UTF-8 sequence at the start of text and
// its length, or U+FFFD and 1.
char32_t next_code_point(std::string_view text, std::size_t& length) {
  // Needs a non-empty text, which the loop in utf8_to_utf16 ensures.
  const auto lead = static_cast<unsigned char>(text[0]);
  // Stays 1 on failure, so decoding resumes at the very next byte: E2 82 41 gives two
  // replacements, then 'A'.
  length = 1;
  if (lead < 0x80) return lead;
  std::size_t count = 0;
  char32_t cp = 0;
  char32_t least = 0;  // below this the form is overlong
  // C0 and C1 are left out because they could begin only overlong forms.
  if (lead >= 0xC2 && lead <= 0xDF) {
    count = 2, cp = lead & 0x1F, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    count = 3, cp = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    count = 4, cp = lead & 0x07, least = 0x10000;
  } else {
    return kReplacement;
  }
  if (text.size() < count) return kReplacement;
  for (std::size_t i = 1; i < count; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xC0) != 0x80) return kReplacement;
    cp = (cp << 6) | (byte & 0x3F);
  }
  // E0 80 B2 decodes to 0x32, below 0x800, and ED A0 80 to the surrogate 0xD800; both are refused.
  if (cp < least || cp > 0x10FFFF || is_high_surrogate(cp) ||
      is_low_surrogate(cp)) {
    return kReplacement;
  }
  length = count;
  return cp;
}

}  // namespace

void Utf16ToUtf8::convert(std::u16string_view units, std::string& out) {
  for (const char16_t unit : units) {
    // Zero can mean "none waiting" because a high surrogate is at least 0xD800.
    if (high_ != 0) {
      if (is_low_surrogate(unit)) {
        const std::uint32_t high_bits = std::uint32_t{high_} - 0xD800u;
        const std::uint32_t low_bits = std::uint32_t{unit} - 0xDC00u;
        append_utf8(0x10000u + (high_bits << 10u) + low_bits, out);
        high_ = 0;
        continue;
      }
      // The waiting surrogate has no partner, but the current unit is still handled below: D83D
      // 0041 gives a replacement, then 'A'.
      append_utf8(kReplacement, out);
      high_ = 0;
    }
    if (is_high_surrogate(unit)) {
      // Nothing is written yet; if units ends here, the next call decides.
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
  while (!text.empty()) {
    std::size_t length = 0;
    append_utf16(next_code_point(text, length), out);
    text.remove_prefix(length);
  }
}

}  // namespace tormal
