#include "game/random.h"

#include <array>
#include <cstdint>

namespace tormal {

Random unpredictably_seeded_random() {
  std::random_device device;
  std::array<std::random_device::result_type, 8> words;
  for (auto& word : words) word = device();
  std::seed_seq seed(words.begin(), words.end());
  return Random(seed);
}

int uniform_int(Random& random, int low, int high) {
  const auto n = static_cast<std::uint64_t>(std::int64_t{high} - low + 1);
  constexpr std::uint64_t kOutputs = std::uint64_t{1} << 32;
  // The largest multiple of n that fits in the generator's outputs: below
  // it, every remainder is equally likely.
  const std::uint64_t limit = kOutputs - kOutputs % n;
  std::uint64_t x = random();
  while (x >= limit) x = random();
  return static_cast<int>(low + static_cast<std::int64_t>(x % n));
}

}  // namespace tormal
