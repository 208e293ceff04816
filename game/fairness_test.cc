// The deal and the computer's random move, held to uniformity by
// chi-square tests over many draws from fixed seeds. Each test also runs a
// deliberately skewed variant through the same check, to show that the
// check would catch such a fault.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/deal.h"
#include "game/turns.h"
#include "tests/chi_square.h"
#include "tests/fake_terminal.h"

namespace tormal {
namespace {

constexpr int kFirstLow = 9, kFirstHigh = 23;
constexpr int kSecondLow = 8, kSecondHigh = 24;

using Dealer = std::function<Position(Random&)>;

// Pile 1 by value, and pile 2 by value for each value of pile 1.
struct DealCounts {
  std::vector<long> first = std::vector<long>(kFirstHigh - kFirstLow + 1, 0);
  std::vector<std::vector<long>> second_given_first =
      std::vector(kFirstHigh - kFirstLow + 1,
                  std::vector<long>(kSecondHigh - kSecondLow + 1, 0));
  bool ever_equal = false;
};

DealCounts count_deals(const Dealer& dealer, unsigned seed, int deals) {
  Random random(seed);
  DealCounts counts;
  for (int i = 0; i < deals; ++i) {
    const Position p = dealer(random);
    EXPECT_GE(p.pile1, kFirstLow);
    EXPECT_LE(p.pile1, kFirstHigh);
    EXPECT_GE(p.pile2, kSecondLow);
    EXPECT_LE(p.pile2, kSecondHigh);
    if (p.pile1 < kFirstLow || p.pile1 > kFirstHigh || p.pile2 < kSecondLow ||
        p.pile2 > kSecondHigh) {
      break;
    }
    counts.ever_equal |= p.pile1 == p.pile2;
    ++counts.first[p.pile1 - kFirstLow];
    ++counts.second_given_first[p.pile1 - kFirstLow][p.pile2 - kSecondLow];
  }
  return counts;
}

// Whether pile 2, given pile 1 = v, looks uniform over 8..24 without v:
// every value but v occurs and the chi-square test accepts.
bool second_pile_is_uniform(const DealCounts& counts) {
  for (int v = kFirstLow; v <= kFirstHigh; ++v) {
    std::vector<long> others;
    for (int w = kSecondLow; w <= kSecondHigh; ++w) {
      const long c = counts.second_given_first[v - kFirstLow][w - kSecondLow];
      if (w == v) continue;
      if (c == 0) return false;
      others.push_back(c);
    }
    if (chi_square(others) > chi_square_limit(others.size())) return false;
  }
  return true;
}

constexpr int kDeals = 480000;  // 2000 expected per (pile 1, pile 2) pair

TEST(DealFairnessTest, PileOneIsUniformAndPileTwoUniformOverTheOtherValues) {
  for (unsigned seed : {1u, 20261215u, 4242u}) {
    SCOPED_TRACE(seed);
    const DealCounts counts = count_deals(deal, seed, kDeals);
    EXPECT_FALSE(counts.ever_equal);
    for (long c : counts.first) EXPECT_GT(c, 0);
    EXPECT_LT(chi_square(counts.first), chi_square_limit(counts.first.size()));
    EXPECT_TRUE(second_pile_is_uniform(counts));
  }
}

TEST(DealFairnessTest, CheckCatchesPileTwoShiftedAwayFromPileOne) {
  // A tempting fault: moving an equal pile 2 up by one instead of drawing
  // it again makes v + 1 twice as likely after v.
  const Dealer shifted = [](Random& random) {
    Position p{uniform_int(random, kFirstLow, kFirstHigh),
               uniform_int(random, kSecondLow, kSecondHigh)};
    if (p.pile2 == p.pile1) ++p.pile2;
    return p;
  };
  const DealCounts counts = count_deals(shifted, 1, kDeals);
  EXPECT_FALSE(counts.ever_equal);
  EXPECT_FALSE(second_pile_is_uniform(counts));
}

TEST(DealFairnessTest, CheckCatchesASkewedPileOne) {
  // Pile 1 that is drawn again once when it comes out 23.
  const Dealer short_first = [](Random& random) {
    Position p = deal(random);
    if (p.pile1 == kFirstHigh) p = deal(random);
    return p;
  };
  const DealCounts counts = count_deals(short_first, 1, kDeals);
  EXPECT_GT(chi_square(counts.first), chi_square_limit(counts.first.size()));
}

using Mover = std::function<Position(Random&, Position)>;

// How often each candidate move was taken from the position, in the order
// of candidate_moves.
std::vector<long> count_choices(const Mover& mover, Position position,
                                unsigned seed, int turns) {
  const std::vector<Move> candidates = candidate_moves(position);
  std::vector<long> counts(candidates.size(), 0);
  Random random(seed);
  for (int i = 0; i < turns; ++i) {
    const Position after = mover(random, position);
    std::size_t index = 0;
    while (index < candidates.size() &&
           apply_move(position, candidates[index]) != after) {
      ++index;
    }
    EXPECT_LT(index, candidates.size()) << "not a candidate move";
    if (index == candidates.size()) break;
    ++counts[index];
  }
  return counts;
}

bool is_uniform(const std::vector<long>& counts) {
  for (long c : counts) {
    if (c == 0) return false;
  }
  return chi_square(counts) <= chi_square_limit(counts.size());
}

// Positions where neither pile is empty and the piles differ, so that the
// computer chooses at random; from 3 to 70 candidates.
const Position kPositions[] = {{1, 2}, {2, 5}, {9, 8}, {24, 1}, {23, 24}};
constexpr int kTurnsPerCandidate = 1000;

const Mover kComputer = [](Random& random, Position position) {
  FakeTerminal fake("");
  return computer_move(fake.terminal, random, position);
};

TEST(ComputerFairnessTest, EveryCandidateIsEquallyLikely) {
  for (const Position position : kPositions) {
    SCOPED_TRACE(testing::Message()
                 << position.pile1 << ", " << position.pile2);
    const int turns =
        static_cast<int>(candidate_moves(position).size()) * kTurnsPerCandidate;
    EXPECT_TRUE(is_uniform(count_choices(kComputer, position, 77, turns)));
  }
}

TEST(ComputerFairnessTest, CheckCatchesAChoiceThatNeverTakesTheLastCandidate) {
  const Mover skewed = [](Random& random, Position position) {
    const std::vector<Move> candidates = candidate_moves(position);
    const int last = static_cast<int>(candidates.size()) - 1;
    return apply_move(position, candidates[uniform_int(random, 0, last - 1)]);
  };
  for (const Position position : kPositions) {
    SCOPED_TRACE(testing::Message()
                 << position.pile1 << ", " << position.pile2);
    const int turns =
        static_cast<int>(candidate_moves(position).size()) * kTurnsPerCandidate;
    const std::vector<long> counts = count_choices(skewed, position, 77, turns);
    // The chi-square test rejects it on its own, besides the missing move.
    EXPECT_GT(chi_square(counts), chi_square_limit(counts.size()));
    EXPECT_FALSE(is_uniform(counts));
  }
}

}  // namespace
}  // namespace tormal
