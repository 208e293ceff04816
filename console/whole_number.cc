#include "console/whole_number.h"

#include <array>
#include <cstring>

#include "console/unicode_tables.h"

namespace tormal {

namespace {

// What an ASCII character can be in an answer. The ASCII white space and
// digits are those of the Unicode tables (a test holds them together);
// answers are mostly ASCII, so a table spares the searches and the tests.
enum class Ascii : unsigned char { kOther, kSpace, kDigit, kSign, kUnderscore };

constexpr std::array<Ascii, 0x80> kAsciiKinds = [] {
  std::array<Ascii, 0x80> kinds{};
  for (const char c : {' ', '\t', '\n', '\v', '\f', '\r'}) {
    kinds[static_cast<unsigned char>(c)] = Ascii::kSpace;
  }
  for (char c = '0'; c <= '9'; ++c) kinds[c] = Ascii::kDigit;
  kinds['+'] = kinds['-'] = Ascii::kSign;
  kinds['_'] = Ascii::kUnderscore;
  return kinds;
}();

}  // namespace

std::size_t WholeNumberParser::feed(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte == '\n') return i;
    if (state_ == State::kInvalid) {
      // Nothing can make the line a number any more: only its end matters.
      const void* newline = std::memchr(&bytes[i], '\n', bytes.size() - i);
      return newline == nullptr
                 ? bytes.size()
                 : static_cast<std::size_t>(static_cast<const char*>(newline) -
                                            bytes.data());
    }
    if (byte < 0x80 && pending_ == 0) {
      take_ascii(byte);
    } else {
      take_byte(byte);
    }
  }
  return bytes.size();
}

void WholeNumberParser::take_ascii(unsigned char c) {
  switch (kAsciiKinds[c]) {
    case Ascii::kSpace:
      take_space();
      return;
    case Ascii::kDigit:
      take_digit(c - '0');
      return;
    case Ascii::kSign:
      if (state_ == State::kLeading) {
        negative_ = c == '-';
        state_ = State::kSign;
        return;
      }
      break;
    case Ascii::kUnderscore:
      if (state_ == State::kDigits) {
        state_ = State::kUnderscore;
        return;
      }
      break;
    case Ascii::kOther:
      break;
  }
  state_ = State::kInvalid;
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
  // Lead bytes (feed() hands ASCII to take_ascii); C0, C1 and F5..FF never
  // occur, and neither do stray continuation bytes.
  next_low_ = 0x80;
  next_high_ = 0xBF;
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

// A code point beyond ASCII: digits and white space of other scripts.
void WholeNumberParser::take_code_point(char32_t cp) {
  if (is_white_space(cp)) {
    take_space();
    return;
  }
  const int digit = digit_value(cp);
  if (digit >= 0) {
    take_digit(digit);
  } else {
    state_ = State::kInvalid;
  }
}

void WholeNumberParser::take_space() {
  if (state_ == State::kDigits) {
    state_ = State::kTrailing;
  } else if (state_ == State::kSign || state_ == State::kUnderscore) {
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
  // The rest of the fields are set afresh by each lead byte.
  state_ = State::kLeading;
  negative_ = false;
  digits_ = 0;
  magnitude_ = 0;
  pending_ = 0;
  if (!whole) return std::nullopt;
  return value;
}

}  // namespace tormal
