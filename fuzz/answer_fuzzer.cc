// Fuzzes the answer reader: arbitrary bytes arrive as a sequence of answer
// lines to get_valid_input, and every line's verdict must equal that of the
// plain reference decoder (reference_answer.h), which shares no code with
// the program and takes its digits and white space from ICU.
//
// Input layout: byte 0 chooses the range 1..n of the first question
// (1 <= n <= 24), byte 1 the largest piece a read hands over (so that UTF-8
// sequences and lines are split at every place), and the rest is standard
// input. Each accepted answer v moves the next range to 1..(n + v) % 24 + 1.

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
#include "console/terminal.h"
#include "fuzz/reference_answer.h"
#include "tests/memory_stream.h"
#include "tests/texts.h"

namespace {

using tormal_fuzz::judge;
using tormal_fuzz::Verdict;

constexpr std::string_view kPrompt = "?";
using tormal::kNotANumber;

std::string range_message(int n) { return tormal::range_message(1, n); }

int next_range(int n, int answer) { return (n + answer) % 24 + 1; }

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
