#include "game/random.h"

#include <array>

namespace tormal {

Random unpredictably_seeded_random() {
  std::random_device device;
  std::array<std::random_device::result_type, 8> words;
  for (auto& word : words) word = device();
  std::seed_seq seed(words.begin(), words.end());
  return Random(seed);
}

}  // namespace tormal
