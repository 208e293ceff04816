// Micro-benchmarks of the answer reader: get_valid_input over in-memory
// input that arrives in 64 KiB reads, as from a file, with output thrown
// away.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/terminal.h"
#include "io/byte_stream.h"

namespace tormal {
namespace {

class StringSource final : public ByteSource {
 public:
  explicit StringSource(std::string_view data) : data_(data) {}
  std::size_t read_some(char* buffer, std::size_t size) override {
    const std::size_t n = std::min(size, data_.size());
    std::memcpy(buffer, data_.data(), n);
    data_.remove_prefix(n);
    return n;
  }

 private:
  std::string_view data_;
};

class NullSink final : public ByteSink {
 public:
  void write_all(std::string_view bytes) override {
    benchmark::DoNotOptimize(bytes.data());
  }
};

// Reads every line of input as an answer to a question with the range
// 1..24 until the input ends; returns how many answers were accepted.
int read_all(std::string_view input) {
  StringSource source(input);
  NullSink sink;
  Terminal terminal(source, sink);
  int accepted = 0;
  try {
    for (;;) {
      benchmark::DoNotOptimize(get_valid_input(terminal, "", 1, 24));
      ++accepted;
    }
  } catch (const EndOfInput&) {
  }
  return accepted;
}

std::string repeat(std::string_view line, int times) {
  std::string input;
  input.reserve(line.size() * times);
  for (int i = 0; i < times; ++i) input.append(line);
  return input;
}

void run(benchmark::State& state, const std::string& input, int lines) {
  for (auto _ : state) benchmark::DoNotOptimize(read_all(input));
  state.SetItemsProcessed(state.iterations() * lines);
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(input.size()));
}

constexpr int kLines = 10000;

void BM_WrongShortAnswers(benchmark::State& state) {
  run(state, repeat("x\n", kLines), kLines);
}
BENCHMARK(BM_WrongShortAnswers);

void BM_GoodShortAnswers(benchmark::State& state) {
  run(state, repeat("12\n", kLines), kLines);
}
BENCHMARK(BM_GoodShortAnswers);

void BM_OutOfRangeAnswers(benchmark::State& state) {
  run(state, repeat("25\n", kLines), kLines);
}
BENCHMARK(BM_OutOfRangeAnswers);

void BM_LongWhiteSpaceLine(benchmark::State& state) {
  const std::string half(static_cast<std::size_t>(state.range(0)) / 2, ' ');
  run(state, half + "2" + half + "\n", 1);
}
BENCHMARK(BM_LongWhiteSpaceLine)->Arg(1 << 20)->Arg(16 << 20);

void BM_MaxDigitsLine(benchmark::State& state) {
  // 4300 digits: the longest number, out of range.
  run(state, repeat("1" + std::string(4299, '0') + "\n", 100), 100);
}
BENCHMARK(BM_MaxDigitsLine);

void BM_NonAsciiDigits(benchmark::State& state) {
  // U+0661 U+0662, Arabic-Indic 12: the table search for every digit.
  run(state, repeat("\xD9\xA1\xD9\xA2\n", kLines), kLines);
}
BENCHMARK(BM_NonAsciiDigits);

void BM_InvalidUtf8(benchmark::State& state) {
  // An overlong form, a surrogate and a truncated sequence.
  run(state, repeat("\xC0\xB1\n\xED\xA0\x80\n\xE2\x82\n", kLines / 3),
      kLines / 3 * 3);
}
BENCHMARK(BM_InvalidUtf8);

}  // namespace
}  // namespace tormal
