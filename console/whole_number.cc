#include "console/whole_number.h"

#include "console/unicode_tables.h"

namespace tormal {

namespace {

// The ASCII white space of the Unicode tables (a test holds the two
// together); answers are mostly ASCII, so this spares a table search.
bool is_ascii_white_space(char32_t cp) {
  return cp == ' ' || (cp >= '\t' && cp <= '\r');
}

int ascii_digit_value(char32_t cp) {
  return cp >= '0' && cp <= '9' ? static_cast<int>(cp - '0') : -1;
}

}  // namespace

void WholeNumberParser::feed(std::string_view piece) {
  for (char c : piece) {
    // Once the line cannot be a number, the rest of it is only skipped.
    if (state_ == State::kInvalid) return;
    take_byte(static_cast<unsigned char>(c));
  }
}

void WholeNumberParser::take_byte(unsigned char byte) {
  if (pending_ > 0) {
    if (byte < next_low_ || byte > next_high_) {
      state_ = State::kInvalid;
      return;
    }
    partial_ = (partial_ << 6) | (byte & 0x3F);
    next_low_ = 0x80;
    next_high_ = 0xBF;
    if (--pending_ == 0) take_code_point(partial_);
    return;
  }
  if (byte < 0x80) {
    take_code_point(byte);
    return;
  }
  // Lead bytes; C0, C1 and F5..FF never occur, and neither do stray
  // continuation bytes.
  if (byte >= 0xC2 && byte <= 0xDF) {
    partial_ = byte & 0x1F;
    pending_ = 1;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    partial_ = byte & 0x0F;
    pending_ = 2;
    if (byte == 0xE0) next_low_ = 0xA0;   // overlong
    if (byte == 0xED) next_high_ = 0x9F;  // surrogates
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    partial_ = byte & 0x07;
    pending_ = 3;
    if (byte == 0xF0) next_low_ = 0x90;   // overlong
    if (byte == 0xF4) next_high_ = 0x8F;  // above U+10FFFF
  } else {
    state_ = State::kInvalid;
  }
}

void WholeNumberParser::take_code_point(char32_t cp) {
  const bool space = cp < 0x80 ? is_ascii_white_space(cp) : is_white_space(cp);
  if (space) {
    if (state_ == State::kDigits) {
      state_ = State::kTrailing;
    } else if (state_ == State::kSign || state_ == State::kUnderscore) {
      state_ = State::kInvalid;
    }
    return;
  }
  // The only ASCII digits are 0..9, so ASCII spares the table search too.
  const int digit = cp < 0x80 ? ascii_digit_value(cp) : digit_value(cp);
  if (digit >= 0) {
    take_digit(digit);
  } else if ((cp == '+' || cp == '-') && state_ == State::kLeading) {
    negative_ = cp == '-';
    state_ = State::kSign;
  } else if (cp == '_' && state_ == State::kDigits) {
    state_ = State::kUnderscore;
  } else {
    state_ = State::kInvalid;
  }
}

void WholeNumberParser::take_digit(int value) {
  if (state_ == State::kTrailing || ++digits_ > kMaxDigits) {
    state_ = State::kInvalid;
    return;
  }
  state_ = State::kDigits;
  if (magnitude_ > (kSaturatedMagnitude - value) / 10) {
    magnitude_ = kSaturatedMagnitude;
  } else {
    magnitude_ = magnitude_ * 10 + value;
  }
}

std::optional<std::int64_t> WholeNumberParser::finish() {
  const bool whole =
      pending_ == 0 && (state_ == State::kDigits || state_ == State::kTrailing);
  const std::int64_t value = negative_ ? -magnitude_ : magnitude_;
  *this = WholeNumberParser();
  if (!whole) return std::nullopt;
  return value;
}

}  // namespace tormal
