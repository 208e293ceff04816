/*
 * Turns a line of bytes into a verdict and, when it is accepted, a number. next_code_point decodes
 * one sequence at a time, and both decode_utf8 and is_utf8 loop over it, so the two cannot
 * disagree on what is well formed. judge decodes the whole line first and then works on code
 * points, so its trimming and digit tests never see a partial sequence.
 */
#include "fuzz/reference_answer.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cstddef>

namespace tormal_fuzz {

namespace {

bool is_space(char32_t cp) {
  return u_hasBinaryProperty(static_cast<UChar32>(cp), UCHAR_WHITE_SPACE);
}

int digit(char32_t cp) {
  const auto c = static_cast<UChar32>(cp);
  // Decimal digits of other scripts count by their value: U+0663 gives 3, while superscript two,
  // which is not in this category, gives -1.
  return u_charType(c) == U_DECIMAL_DIGIT_NUMBER ? u_charDigitValue(c) : -1;
}

// The code point that starts at bytes[i], with i moved past it, or nullopt
// for an ill-formed sequence there.
std::optional<char32_t> next_code_point(std::string_view bytes,
                                        std::size_t& i) {
  // Reads bytes[i] unchecked, so i must be below bytes.size(); both calling loops test that first.
  const auto lead = static_cast<unsigned char>(bytes[i]);
  int length;
  char32_t cp;
  char32_t least;
  if (lead < 0x80) {
    length = 1, cp = lead, least = 0;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, cp = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, cp = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, cp = lead & 0x07, least = 0x10000;
  } else {
    return std::nullopt;
  }
  if (bytes.size() - i < static_cast<std::size_t>(length)) {
    return std::nullopt;
  }
  for (int k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(bytes[i + k]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (next & 0x3F);
  }
  // least refuses overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes must reach.
  // Surrogates and values past 0x10FFFF are refused as well.
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    return std::nullopt;
  }
  i += length;
  return cp;
}

}  // namespace

std::optional<std::vector<char32_t>> decode_utf8(std::string_view bytes) {
  std::vector<char32_t> out;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::optional<char32_t> cp = next_code_point(bytes, i);
    if (!cp) return std::nullopt;
    out.push_back(*cp);
  }
  return out;
}

bool is_utf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (!next_code_point(bytes, i)) return false;
  }
  return true;
}

Verdict judge(std::string_view line, int n, int& value) {
  const auto decoded = decode_utf8(line);
  if (!decoded) return Verdict::kNotANumber;
  std::size_t begin = 0;
  std::size_t end = decoded->size();
  while (begin < end && is_space((*decoded)[begin])) ++begin;
  while (end > begin && is_space((*decoded)[end - 1])) --end;
  bool negative = false;
  if (begin < end && ((*decoded)[begin] == '+' || (*decoded)[begin] == '-')) {
    negative = (*decoded)[begin] == '-';
    ++begin;
  }
  std::vector<int> digits;
  for (std::size_t i = begin; i < end; ++i) {
    const char32_t cp = (*decoded)[i];
    if (cp == '_') {
      // Only between two digits.
      if (i == begin || i + 1 == end || digit((*decoded)[i - 1]) < 0 ||
          digit((*decoded)[i + 1]) < 0) {
        return Verdict::kNotANumber;
      }
      continue;
    }
    const int d = digit(cp);
    if (d < 0) return Verdict::kNotANumber;
    digits.push_back(d);
  }
  // Counted before the leading zeros go, so 4301 zeros are not a number, while 4300 zeros are the
  // number 0 and out of range.
  if (digits.empty() || digits.size() > 4300) return Verdict::kNotANumber;
  // Without leading zeros, more than two digits is out of every range.
  digits.erase(digits.begin(), std::find_if(digits.begin(), digits.end(),
                                            [](int d) { return d != 0; }));
  if (digits.size() > 2) return Verdict::kOutOfRange;
  int magnitude = 0;
  for (int d : digits) magnitude = magnitude * 10 + d;
  // A minus sign does not stop a line from being a number: "-5" is out of range, and so is "-0".
  // "+007" gives 7 when n is at least 7.
  if (magnitude == 0 || negative || magnitude > n) return Verdict::kOutOfRange;
  value = magnitude;
  return Verdict::kValue;
}

}  // namespace tormal_fuzz
