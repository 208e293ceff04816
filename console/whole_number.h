// The syntax of an answer: a whole number, judged as the line streams in.
//
// An answer is optional white space, an optional sign directly before the
// first digit, decimal digits of any script with single underscores between
// them, and optional white space; the line must be valid UTF-8. Only the
// parser's few fields are kept, never the line, so a line of any length is
// judged in constant memory.

#ifndef TORMAL_CONSOLE_WHOLE_NUMBER_H_
#define TORMAL_CONSOLE_WHOLE_NUMBER_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "io/utf8.h"

namespace tormal {

// A number with more digits than this (leading zeros counted, underscores
// not) is not a whole number.
inline constexpr int kMaxDigits = 4300;

// Magnitudes above this are reported as this. It is far outside every range
// that a caller can give as an int, so comparing the reported value with
// such a range gives the same verdict as comparing the exact one.
inline constexpr std::int64_t kSaturatedMagnitude = std::int64_t{1} << 62;

class WholeNumberParser {
 public:
  // Takes the next bytes of the line, up to the first line feed in bytes or
  // all of them, and returns how many it took: fewer than bytes.size() when
  // the line ends there, at a line feed that is not part of the line. A
  // piece may end inside a UTF-8 sequence; the next piece goes on with it.
  std::size_t feed(std::string_view bytes);

  // The value of the line fed since the last finish(), or nullopt if it is
  // not a whole number. Makes the parser ready for the next line.
  std::optional<std::int64_t> finish();

 private:
  enum class State {
    kLeading,     // nothing but white space so far
    kSign,        // a sign, waiting for its first digit
    kDigits,      // the last code point was a digit
    kUnderscore,  // an underscore, waiting for the next digit
    kTrailing,    // white space after the number
    kInvalid,     // nothing can make the line a whole number any more
  };

  void take_ascii(unsigned char c);
  // A byte of a multi-byte UTF-8 sequence, or one that cannot begin one.
  // Out of line: answers are mostly ASCII, and the loop that takes them
  // keeps its registers when the rarer path is not inlined into it.
  [[gnu::noinline]] void take_byte(unsigned char byte);
  // A whole code point beyond ASCII.
  void take_code_point(char32_t cp);
  void take_space();
  void take_digit(int value);

  State state_ = State::kLeading;
  bool negative_ = false;
  int digits_ = 0;
  std::int64_t magnitude_ = 0;

  Utf8Decoder utf8_;
};

}  // namespace tormal

#endif  // TORMAL_CONSOLE_WHOLE_NUMBER_H_
