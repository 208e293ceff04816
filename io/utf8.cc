/*
 * Gathers a code point from its bytes: begin() judges the lead byte and sets how many follow and
 * the range of the next, and feed() checks each one and adds its six bits.
 */
#include "io/utf8.h"

namespace tormal {

Utf8Decoder::Step Utf8Decoder::feed(unsigned char byte) {
  if (pending_ == 0) return begin(byte);
  if (byte < next_low_ || byte > next_high_) {
    // With pending_ at 0, the same byte fed again goes to begin().
    pending_ = 0;
    return Step::kInvalid;
  }
  // For C2 80 the lead leaves 2, which shifts to 0x80 and gains 0: U+0080.
  code_point_ = (code_point_ << 6) | (byte & 0x3F);
  // A narrowed range binds only the byte right after the lead.
  next_low_ = 0x80;
  next_high_ = 0xBF;
  return --pending_ == 0 ? Step::kDone : Step::kMore;
}

// C0, C1 and F5..FF never occur, and neither do stray continuation bytes.
Utf8Decoder::Step Utf8Decoder::begin(unsigned char lead) {
  next_low_ = 0x80;
  next_high_ = 0xBF;
  if (lead < 0x80) {
    code_point_ = lead;
    return Step::kDone;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    code_point_ = lead & 0x1F;
    pending_ = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    code_point_ = lead & 0x0F;
    pending_ = 2;
    if (lead == 0xE0) next_low_ = 0xA0;   // overlong
    if (lead == 0xED) next_high_ = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    code_point_ = lead & 0x07;
    pending_ = 3;
    if (lead == 0xF0) next_low_ = 0x90;   // overlong
    if (lead == 0xF4) next_high_ = 0x8F;  // above U+10FFFF
  } else {
    return Step::kInvalid;
  }
  return Step::kMore;
}

}  // namespace tormal
