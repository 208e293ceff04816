#include "game/random.h"

#include <gtest/gtest.h>

#include <climits>

namespace tormal {
namespace {

// std::mt19937 with its default seed starts 3499211612, 581869302,
// 3890346734, 3586334585 on every conforming library; the draws below are
// pinned to those outputs, so a seed means the same game everywhere.
TEST(UniformIntTest, TakesTheRemainderOfEachOutput) {
  Random random;
  EXPECT_EQ(uniform_int(random, 0, 9), 2);       // 3499211612 % 10
  EXPECT_EQ(uniform_int(random, 1, 1000), 303);  // 1 + 581869302 % 1000
  EXPECT_EQ(uniform_int(random, -5, 5), 5);      // -5 + 3890346734 % 11
  EXPECT_EQ(uniform_int(random, 8, 24), 24);     // 8 + 3586334585 % 17
}

TEST(UniformIntTest, DrawsAgainInTheIncompleteLastBlock) {
  // With 2^31 + 1 values only outputs below 2^31 + 1 are taken: the first
  // output is refused and the second decides.
  Random random;
  EXPECT_EQ(uniform_int(random, INT_MIN, 0), INT_MIN + 581869302);
}

TEST(UniformIntTest, OneValueAndTheWholeIntRange) {
  Random random(7);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(uniform_int(random, 4, 4), 4);
  bool negative = false;
  bool positive = false;
  for (int i = 0; i < 100; ++i) {
    const int value = uniform_int(random, INT_MIN, INT_MAX);
    negative |= value < 0;
    positive |= value > 0;
  }
  EXPECT_TRUE(negative && positive);
}

}  // namespace
}  // namespace tormal
