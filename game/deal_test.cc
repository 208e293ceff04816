#include "game/deal.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <utility>
#include <vector>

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

// Pile 2 equal to pile 1 is drawn again from pile 2's whole range: the
// draws scripted, each range asked for recorded, at both ends of it.
TEST(DealTest, TheRedrawAsksForPile2sWholeRange) {
  const struct {
    std::deque<int> draws;
    Position dealt;
  } kCases[] = {
      {{9, 9, 8}, {9, 8}},
      {{23, 23, 24}, {23, 24}},
      {{12, 12, 12, 24}, {12, 24}},
  };
  for (const auto& c : kCases) {
    std::deque<int> draws = c.draws;
    std::vector<std::pair<int, int>> asked;
    const Position dealt = deal_with([&](int low, int high) {
      asked.emplace_back(low, high);
      const int value = draws.front();
      draws.pop_front();
      return value;
    });
    EXPECT_EQ(dealt.pile1, c.dealt.pile1);
    EXPECT_EQ(dealt.pile2, c.dealt.pile2);
    EXPECT_TRUE(draws.empty());
    ASSERT_EQ(asked.size(), c.draws.size());
    EXPECT_EQ(asked[0], std::make_pair(9, 23));
    for (std::size_t i = 1; i < asked.size(); ++i) {
      EXPECT_EQ(asked[i], std::make_pair(8, 24)) << "draw " << i;
    }
  }
}

}  // namespace
}  // namespace tormal
