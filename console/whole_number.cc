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
    if (byte < 0x80 && !utf8_.in_sequence()) {
      take_ascii(byte);
    } else {
      take_byte(byte);
    }
  }
  return bytes.size();
}

void WholeNumberParser::take_ascii(unsigned char c) {
  // at(): a byte that is not ASCII reaching here is a fault of the caller,
  // and must throw, in every build, rather than read past the table.
  switch (kAsciiKinds.at(c)) {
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
  switch (utf8_.feed(byte)) {
    case Utf8Decoder::Step::kMore:
      return;
    case Utf8Decoder::Step::kDone:
      take_code_point(utf8_.code_point());
      return;
    case Utf8Decoder::Step::kInvalid:
      state_ = State::kInvalid;
      return;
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
  const bool whole = !utf8_.in_sequence() &&
                     (state_ == State::kDigits || state_ == State::kTrailing);
  const std::int64_t value = negative_ ? -magnitude_ : magnitude_;
  state_ = State::kLeading;
  negative_ = false;
  digits_ = 0;
  magnitude_ = 0;
  utf8_.reset();
  if (!whole) return std::nullopt;
  return value;
}

}  // namespace tormal
