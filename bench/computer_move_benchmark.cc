// Micro-benchmark of the computer's move on the largest positions, where
// the candidate list is longest (70 moves from 23 and 24 pebbles).

#include <benchmark/benchmark.h>

#include <string_view>

#include "console/terminal.h"
#include "game/turns.h"
#include "io/byte_stream.h"

namespace tormal {
namespace {

class NoInput final : public ByteSource {
 public:
  std::size_t read_some(char* /*buffer*/, std::size_t /*size*/) override {
    return 0;
  }
};

class NullSink final : public ByteSink {
 public:
  void write_all(std::string_view bytes) override {
    benchmark::DoNotOptimize(bytes.data());
  }
};

void BM_ComputerMove(benchmark::State& state) {
  const Position position{static_cast<int>(state.range(0)),
                          static_cast<int>(state.range(1))};
  NoInput source;
  NullSink sink;
  Terminal terminal(source, sink);
  Random random(12345);
  for (auto _ : state) {
    benchmark::DoNotOptimize(computer_move(terminal, random, position));
    terminal.flush();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComputerMove)->Args({23, 24})->Args({24, 23})->Args({9, 8});

}  // namespace
}  // namespace tormal
