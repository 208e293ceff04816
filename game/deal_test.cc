#include "game/deal.h"

#include <gtest/gtest.h>

#include <set>

namespace tormal {
namespace {

TEST(DealTest, PilesStayInRangeDifferAndReachEveryValue) {
  Random random(20261215);
  std::set<int> firsts;
  std::set<int> seconds;
  for (int i = 0; i < 20000; ++i) {
    const Position p = deal(random);
    ASSERT_GE(p.pile1, 9);
    ASSERT_LE(p.pile1, 23);
    ASSERT_GE(p.pile2, 8);
    ASSERT_LE(p.pile2, 24);
    ASSERT_NE(p.pile1, p.pile2);
    firsts.insert(p.pile1);
    seconds.insert(p.pile2);
  }
  EXPECT_EQ(firsts.size(), 15u);   // 9..23
  EXPECT_EQ(seconds.size(), 17u);  // 8..24
}

TEST(DealTest, EqualPilesAreDrawnAgainNotShifted) {
  // Pile 2 must follow pile 1's value only by being unequal: given pile 1,
  // every other value of 8..24 still occurs, its neighbours included.
  Random random(7);
  std::set<int> seconds_after_16;
  for (int i = 0; i < 40000; ++i) {
    const Position p = deal(random);
    if (p.pile1 == 16) seconds_after_16.insert(p.pile2);
  }
  EXPECT_EQ(seconds_after_16.size(), 16u);
  EXPECT_EQ(seconds_after_16.count(16), 0u);
}

}  // namespace
}  // namespace tormal
