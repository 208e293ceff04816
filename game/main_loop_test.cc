#include "game/main_loop.h"

#include <gtest/gtest.h>

#include <string>

#include "game/deal.h"
#include "tests/fake_terminal.h"
#include "tests/losing_answers.h"
#include "tests/texts.h"

namespace tormal {
namespace {

std::string opening(Position p) { return tormal::opening(p.pile1, p.pile2); }
std::string n(int value) { return std::to_string(value); }

TEST(MainLoopTest, TwoLostGamesWithWrongAnswersToTheLastQuestion) {
  Random probe(2026);
  const Position first = deal(probe);
  const Position second = deal(probe);  // the computer draws nothing here
  const LosingAnswers lose = losing_answers(first.pile1, first.pile2);
  const int low2 = std::min(second.pile1, second.pile2);
  const int rest2 = std::max(second.pile1, second.pile2) - low2;
  const int rest_pile2 = second.pile1 > second.pile2 ? 1 : 2;

  // Game 1: even the piles out, and the computer takes both. Game 2: take
  // the smaller pile's size from both, and the computer takes the rest.
  const std::string answers =
      lose.lines() + "3\n1\n" + "2\n" + n(low2) + "\n" + "x\n2\n";
  FakeTerminal fake(answers);
  Random random(2026);
  main(fake.terminal, random);

  const std::string expected = opening(first) + kHowMany + lose.replies() +
                               range_message(1, 2) + opening(second) +
                               kHowMany + count_from_both(low2) +
                               computer_takes_all_of_pile(rest_pile2, rest2) +
                               kDefeat + kAgain + kNotANumber + kFarewell;
  EXPECT_EQ(fake.output(), expected);
}

TEST(MainLoopTest, PlayerWinsWithoutAnotherComputerMove) {
  // From (1, 2) seed 1 makes the computer take one pebble from pile 2:
  // its first output, 1791095845, picks candidate 1 of 4.
  FakeTerminal fake("1\n2\n1\n2\n1\n");
  Random random(1);
  play_game(fake.terminal, random, {1, 3});
  EXPECT_EQ(fake.output(),
            state(1, 3) + kHowMany + kWhichPile + count_from(2, 3) +
                message(fill(WORDS_COMPUTER_TAKES_FROM_PILE,
                             {{"take", 1}, {"pile", 2}})) +
                state(1, 1) + kHowMany + count_from_both(1) + kVictory);
}

// The player empties one pile; the game goes on, and the computer empties
// the other and wins.
TEST(MainLoopTest, OnePileEmptiedByThePlayerIsNotTheEnd) {
  struct Case {
    int pile;  // the pile that the player empties
    Position start;
    int rest;  // what is then left in the other pile
  };
  for (const Case& c : {Case{1, {3, 5}, 5}, Case{2, {6, 2}, 6}}) {
    SCOPED_TRACE(c.pile);
    const int taken = c.pile == 1 ? c.start.pile1 : c.start.pile2;
    FakeTerminal fake("1\n" + n(c.pile) + "\n" + n(taken) + "\n");
    Random random(7);
    play_game(fake.terminal, random, c.start);
    std::string expected = state(c.start.pile1, c.start.pile2);
    expected += kHowMany;
    expected += kWhichPile;
    expected += count_from(c.pile, taken);
    expected += computer_takes_all_of_pile(3 - c.pile, c.rest);
    expected += kDefeat;
    EXPECT_EQ(fake.output(), expected);
  }
}

TEST(MainLoopTest, EndOfInputLeavesTheLoop) {
  FakeTerminal fake("");
  Random random(9);
  EXPECT_THROW(main(fake.terminal, random), EndOfInput);
  Random probe(9);
  EXPECT_EQ(fake.output(), opening(deal(probe)) + kHowMany);
}

}  // namespace
}  // namespace tormal
