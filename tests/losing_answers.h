// The answers that lose a game at once, for the tests that need a game to
// end: take the difference from the larger pile, so that both piles hold
// the smaller count, and the computer, which wins whenever one move can,
// takes them both.

#ifndef TORMAL_TESTS_LOSING_ANSWERS_H_
#define TORMAL_TESTS_LOSING_ANSWERS_H_

#include <algorithm>
#include <string>
#include <vector>

#include "tests/texts.h"

namespace tormal {

struct LosingAnswers {
  int pile;     // the larger pile, which the player chooses
  int larger;   // its size, the top of the count's range
  int take;     // what the player takes from it
  int smaller;  // what the computer then takes from both

  // The three answers, one to a line, without line ends.
  std::vector<std::string> answers() const {
    return {"1", std::to_string(pile), std::to_string(take)};
  }
  std::string lines() const {
    std::string joined;
    for (const std::string& answer : answers()) joined += answer + "\n";
    return joined;
  }
  // What the program writes after the first question, up to and with the
  // question whether to play again.
  std::string replies() const {
    return kWhichPile + count_from(pile, larger) +
           computer_takes_both(smaller) + kDefeat + kAgain;
  }
};

inline LosingAnswers losing_answers(int pile1, int pile2) {
  const int larger = std::max(pile1, pile2);
  const int smaller = std::min(pile1, pile2);
  return {pile1 > pile2 ? 1 : 2, larger, larger - smaller, smaller};
}

}  // namespace tormal

#endif  // TORMAL_TESTS_LOSING_ANSWERS_H_
