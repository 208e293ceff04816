#include "game/turns.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/fake_terminal.h"
#include "tests/texts.h"

namespace tormal {
namespace {

struct PlayerCase {
  Position before;
  std::string answers;
  Position after;
  std::string output;
};

class PlayerMoveTest : public testing::TestWithParam<PlayerCase> {};

TEST_P(PlayerMoveTest, AsksAndRefusesAsTheRulesSay) {
  const PlayerCase& c = GetParam();
  FakeTerminal fake(c.answers);
  EXPECT_EQ(player_move(fake.terminal, c.before), c.after);
  EXPECT_EQ(fake.output(), c.output);
}

INSTANTIATE_TEST_SUITE_P(
    Turns, PlayerMoveTest,
    testing::Values(
        PlayerCase{{17, 12},
                   "1\n1\n5\n",
                   {12, 12},
                   kHowMany + kWhichPile + count_from(1, 17)},
        PlayerCase{{17, 12},
                   "1\n2\n12\n",
                   {17, 0},
                   kHowMany + kWhichPile + count_from(2, 12)},
        PlayerCase{{17, 12}, "2\n12\n", {5, 0}, kHowMany + count_from_both(12)},
        // Empty pile 1 chosen, then two piles, then a good move.
        PlayerCase{{0, 5},
                   "1\n1\n2\n1\n2\n5\n",
                   {0, 0},
                   kHowMany + kWhichPile + empty_pile(1) + kHowMany +
                       kBothMustHold + kHowMany + kWhichPile +
                       count_from(2, 5)},
        PlayerCase{{4, 0},
                   "1\n2\n1\n1\n4\n",
                   {0, 0},
                   kHowMany + kWhichPile + empty_pile(2) + kHowMany +
                       kWhichPile + count_from(1, 4)},
        // A pile of one: the range is 1–1 and only 1 is taken.
        PlayerCase{{1, 3},
                   "1\n1\n2\n1\n",
                   {0, 3},
                   kHowMany + kWhichPile + count_from(1, 1) +
                       range_message(1, 1) + count_from(1, 1)},
        // Wrong answers to the first question: it is not written again.
        PlayerCase{
            {3, 3},
            "x\n0\n2\n3\n",
            {0, 0},
            kHowMany + kNotANumber + range_message(1, 2) + count_from_both(3)},
        // Wrong answers to the later questions: their prompts are.
        PlayerCase{{3, 5},
                   "1\n9\n2\n6\n5\n",
                   {3, 0},
                   kHowMany + kWhichPile + range_message(1, 2) + kWhichPile +
                       count_from(2, 5) + range_message(1, 5) +
                       count_from(2, 5)}));

TEST(PlayerMoveTest, FreshStartsDoNotPileUp) {
  // Were a fresh start a nested call, this many would exhaust the stack.
  constexpr int kRefusals = 100000;
  std::string answers;
  for (int i = 0; i < kRefusals; ++i) answers += "2\n";
  answers += "1\n2\n5\n";
  FakeTerminal fake(answers);
  EXPECT_EQ(player_move(fake.terminal, {0, 5}), (Position{0, 0}));
}

// The members are read through GetParam(), which cppcheck does not follow.
struct ComputerRuleCase {
  // cppcheck-suppress unusedStructMember
  Position before;
  // cppcheck-suppress unusedStructMember
  std::string said;  // the computer's message, framed
};

class ComputerWinsTest : public testing::TestWithParam<ComputerRuleCase> {};

TEST_P(ComputerWinsTest, EmptiesBothPilesWhenOneMoveCan) {
  FakeTerminal fake("");
  Random random(1);
  EXPECT_EQ(computer_move(fake.terminal, random, GetParam().before),
            (Position{0, 0}));
  EXPECT_EQ(fake.output(), GetParam().said);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ComputerWinsTest,
    testing::Values(ComputerRuleCase{{3, 3}, computer_takes_both(3)},
                    ComputerRuleCase{{1, 1}, computer_takes_both(1)},
                    ComputerRuleCase{{0, 4}, computer_takes_all_of_pile(2, 4)},
                    ComputerRuleCase{{4, 0}, computer_takes_all_of_pile(1, 4)},
                    ComputerRuleCase{{0, 24},
                                     computer_takes_all_of_pile(2, 24)}));

TEST(CandidateMovesTest, ListsPileOneThenPileTwoThenBoth) {
  using K = Move::Kind;
  const std::vector<Move> expected = {
      {K::one, 1, 1}, {K::one, 1, 2}, {K::one, 2, 1},
      {K::one, 2, 2}, {K::one, 2, 3}, {K::one, 2, 4},
      {K::one, 2, 5}, {K::two, 0, 1}, {K::two, 0, 2}};
  EXPECT_EQ(candidate_moves({2, 5}), expected);
}

TEST(CandidateMovesTest, HoldsEveryLegalMoveOnce) {
  for (int a = 0; a <= 24; ++a) {
    for (int b = 0; b <= 24; ++b) {
      const std::vector<Move> moves = candidate_moves({a, b});
      ASSERT_EQ(moves.size(), static_cast<std::size_t>(a + b + std::min(a, b)));
      std::set<std::pair<int, int>> results;
      for (const Move& move : moves) {
        const Position after = apply_move({a, b}, move);
        ASSERT_GE(after.pile1, 0);
        ASSERT_GE(after.pile2, 0);
        ASSERT_LT(after.pile1 + after.pile2, a + b);
        results.insert({after.pile1, after.pile2});
      }
      EXPECT_EQ(results.size(), moves.size()) << a << "," << b;
    }
  }
}

TEST(ComputerMoveTest, RandomMoveReachesEveryCandidateAndSaysWhatItTook) {
  const Position before{2, 5};
  const std::map<std::pair<int, int>, std::string> said = {
      {{1, 5}, computer_takes_from_pile(1, 1)},
      {{0, 5}, computer_takes_from_pile(1, 2)},
      {{2, 4}, computer_takes_from_pile(2, 1)},
      {{2, 3}, computer_takes_from_pile(2, 2)},
      {{2, 2}, computer_takes_from_pile(2, 3)},
      {{2, 1}, computer_takes_from_pile(2, 4)},
      {{2, 0}, computer_takes_from_pile(2, 5)},
      {{1, 4}, computer_takes_both(1)},
      {{0, 3}, computer_takes_both(2)}};
  Random random(42);
  std::map<std::pair<int, int>, int> seen;
  for (int i = 0; i < 9000; ++i) {
    FakeTerminal fake("");
    const Position after = computer_move(fake.terminal, random, before);
    const auto text = said.find({after.pile1, after.pile2});
    ASSERT_NE(text, said.end()) << after.pile1 << "," << after.pile2;
    ASSERT_EQ(fake.output(), text->second);
    ++seen[{after.pile1, after.pile2}];
  }
  ASSERT_EQ(seen.size(), said.size());
  for (const auto& [result, count] : seen) {
    // 1000 expected each; far wider than chance allows for a fair choice.
    EXPECT_GT(count, 850);
    EXPECT_LT(count, 1150);
  }
}

// Where no move empties both piles, the computer's move is still one that
// the rules allow: some pebbles from one pile, or as many from each.
TEST(ComputerMoveTest, RandomMoveIsALegalMove) {
  Random random(3);
  for (int a = 1; a <= 24; ++a) {
    for (int b = 1; b <= 24; ++b) {
      if (a == b) continue;
      for (int i = 0; i < 20; ++i) {
        FakeTerminal fake("");
        const Position after = computer_move(fake.terminal, random, {a, b});
        const int from1 = a - after.pile1;
        const int from2 = b - after.pile2;
        ASSERT_GE(after.pile1, 0);
        ASSERT_GE(after.pile2, 0);
        ASSERT_TRUE((from1 > 0 && from2 == 0) || (from1 == 0 && from2 > 0) ||
                    (from1 > 0 && from1 == from2))
            << a << "," << b << " -> " << after.pile1 << "," << after.pile2;
      }
    }
  }
}

TEST(ComputerMoveTest, OnePebbleKeepsTheNoun) {
  // From (1, 2) a take of one from pile 1 leaves (0, 2).
  Random random(5);
  bool seen = false;
  for (int i = 0; i < 200 && !seen; ++i) {
    FakeTerminal fake("");
    if (computer_move(fake.terminal, random, {1, 2}) == Position{0, 2}) {
      EXPECT_EQ(fake.output(), computer_takes_from_pile(1, 1));
      seen = true;
    }
  }
  EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace tormal
