// Fuzzes the answer reader: arbitrary bytes arrive as a sequence of answer
// lines to get_valid_input, and every line's verdict must equal that of the
// plain reference decoder below, which shares no code with the program and
// takes its digits and white space from ICU.
//
// Input layout: byte 0 chooses the range 1..n of the first question
// (1 <= n <= 24), byte 1 the largest piece a read hands over (so that UTF-8
// sequences and lines are split at every place), and the rest is standard
// input. Each accepted answer v moves the next range to 1..(n + v) % 24 + 1.

#include <unicode/uchar.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/memory_stream.h"
#include "console/terminal.h"

namespace {

constexpr std::string_view kPrompt = "?";
constexpr std::string_view kNotANumber =
    "\x1b[32;40mПожалуйста, введите целое число.\x1b[0m\n";

std::string range_message(int n) {
  return "\x1b[32;40mВведите число от 1 до " + std::to_string(n) + ".\x1b[0m\n";
}

int next_range(int n, int answer) { return (n + answer) % 24 + 1; }

// Strict UTF-8 to code points, or nullopt for any ill-formed sequence.
std::optional<std::vector<char32_t>> decode_utf8(std::string_view bytes) {
  std::vector<char32_t> out;
  std::size_t i = 0;
  while (i < bytes.size()) {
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
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      return std::nullopt;
    }
    out.push_back(cp);
    i += length;
  }
  return out;
}

bool is_space(char32_t cp) {
  return u_hasBinaryProperty(static_cast<UChar32>(cp), UCHAR_WHITE_SPACE);
}

int digit(char32_t cp) {
  const auto c = static_cast<UChar32>(cp);
  return u_charType(c) == U_DECIMAL_DIGIT_NUMBER ? u_charDigitValue(c) : -1;
}

enum class Verdict { kValue, kNotANumber, kOutOfRange };

// The verdict on one line for the range 1..n, and the value if accepted.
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
  if (digits.empty() || digits.size() > 4300) return Verdict::kNotANumber;
  // Without leading zeros, more than two digits is out of every range.
  digits.erase(digits.begin(), std::find_if(digits.begin(), digits.end(),
                                            [](int d) { return d != 0; }));
  if (digits.size() > 2) return Verdict::kOutOfRange;
  int magnitude = 0;
  for (int d : digits) magnitude = magnitude * 10 + d;
  if (magnitude == 0 || negative || magnitude > n) return Verdict::kOutOfRange;
  value = magnitude;
  return Verdict::kValue;
}

// What the reader must write for this input, prompts included.
std::string expected_transcript(std::string_view input, int n) {
  std::string out;
  while (!input.empty()) {
    const std::size_t lf = input.find('\n');
    const std::string_view line = input.substr(0, lf);
    input = lf == std::string_view::npos ? "" : input.substr(lf + 1);
    out.append(kPrompt);
    int value = 0;
    switch (judge(line, n, value)) {
      case Verdict::kValue:
        n = next_range(n, value);
        break;
      case Verdict::kNotANumber:
        out.append(kNotANumber);
        break;
      case Verdict::kOutOfRange:
        out.append(range_message(n));
        break;
    }
  }
  // The question that met the end of input.
  out.append(kPrompt);
  return out;
}

[[noreturn]] void fail(const char* what, const std::string& expected,
                       const std::string& actual) {
  std::fprintf(
      stderr, "%s\n--- expected (%zu bytes)\n%s\n--- actual (%zu bytes)\n%s\n",
      what, expected.size(), expected.c_str(), actual.size(), actual.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size < 2) return 0;
  const int first_range = data[0] % 24 + 1;
  const std::size_t max_piece =
      data[1] < 128 ? data[1] % 8 + 1 : std::numeric_limits<std::size_t>::max();
  const std::string_view input(reinterpret_cast<const char*>(data + 2),
                               size - 2);

  std::istringstream in{std::string(input)};
  std::ostringstream out;
  tormal::StreamSource source(in, max_piece);
  tormal::StreamSink sink(out);
  tormal::Terminal terminal(source, sink);

  int n = first_range;
  bool ended = false;
  try {
    for (;;) {
      const int value = tormal::get_valid_input(terminal, kPrompt, 1, n);
      if (value < 1 || value > n) {
        fail("answer outside its range", std::to_string(n),
             std::to_string(value));
      }
      n = next_range(n, value);
    }
  } catch (const tormal::EndOfInput&) {
    ended = true;
  }
  terminal.flush();
  const std::string expected = expected_transcript(input, first_range);
  if (!ended || out.str() != expected) {
    fail("the reader and the reference decoder disagree", expected, out.str());
  }
  return 0;
}
