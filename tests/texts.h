// The program's texts as the player sees them, built for the tests from
// their own copy of the words (words.h), framed and joined as the program
// writes them.

#ifndef TORMAL_TESTS_TEXTS_H_
#define TORMAL_TESTS_TEXTS_H_

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/words.h"

namespace tormal {

inline constexpr char kGreen[] = "\x1b[32;40m";
inline constexpr char kReset[] = "\x1b[0m";

// A number or a word that a text of words.h names.
struct Field {
  Field(std::string_view name, int value)
      : name(name), value(std::to_string(value)) {}
  Field(std::string_view name, std::string value)
      : name(name), value(std::move(value)) {}
  std::string_view name;
  std::string value;
};

// A text of words.h with each {name} replaced by its field's value.
inline std::string fill(std::string_view text,
                        const std::vector<Field>& fields) {
  std::string filled(text);
  for (const Field& field : fields) {
    std::string placeholder = "{";
    placeholder.append(field.name).append("}");
    for (std::size_t at = filled.find(placeholder); at != std::string::npos;
         at = filled.find(placeholder, at + field.value.size())) {
      filled.replace(at, placeholder.size(), field.value);
    }
  }
  return filled;
}

// A text as a screen shows it at the end of a row: without the trailing
// blank that a prompt ends in.
inline std::string trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The rules, a line each.
inline std::vector<std::string> rules_lines() {
  std::vector<std::string> lines;
  const std::string_view rules = WORDS_RULES;
  for (std::size_t start = 0, end; start < rules.size(); start = end + 1) {
    end = rules.find('\n', start);
    lines.emplace_back(rules.substr(start, end - start));
  }
  return lines;
}

inline std::string prompt(const std::string& text) {
  return kGreen + text + kReset;
}
inline std::string message(const std::string& text) {
  return prompt(text) + "\n";
}

inline const std::string kNotANumber = message(WORDS_NOT_A_NUMBER);
inline std::string range_message(int lo, int hi) {
  return message(fill(WORDS_OUT_OF_RANGE, {{"min", lo}, {"max", hi}}));
}

inline const std::string kTitleAndRules =
    std::string(kGreen) + WORDS_TITLE "\n" WORDS_RULES "\n";

inline std::string pile_line(int pile, int count) {
  return fill(WORDS_PILE_LINE, {{"pile", pile}, {"count", count}});
}
inline std::string state(int pile1, int pile2) {
  return kGreen + pile_line(1, pile1) + "\n" + pile_line(2, pile2) + kReset +
         "\n\n";
}

// The cleared screen, the title and rules, and the first position.
inline std::string opening(int pile1, int pile2) {
  return std::string(51, '\n') + kTitleAndRules + state(pile1, pile2);
}

inline const std::string kHowMany = prompt(WORDS_HOW_MANY_PILES);
inline const std::string kWhichPile = prompt(WORDS_WHICH_PILE);
inline const std::string kBothMustHold = message(WORDS_BOTH_PILES_NEEDED);

inline std::string empty_pile(int pile) {
  return message(fill(WORDS_PILE_IS_EMPTY, {{"pile", pile}}));
}
inline std::string count_from(int pile, int n) {
  return prompt(fill(WORDS_HOW_MANY_FROM_PILE, {{"pile", pile}, {"max", n}}));
}
inline std::string count_from_both(int n) {
  return prompt(fill(WORDS_HOW_MANY_FROM_BOTH, {{"max", n}}));
}
inline std::string computer_takes_both(int n) {
  return message(fill(WORDS_COMPUTER_TAKES_FROM_BOTH, {{"take", n}}));
}

inline const std::string kVictory = std::string("\n") + message(WORDS_VICTORY);
inline const std::string kDefeat = std::string("\n") + message(WORDS_DEFEAT);
inline const std::string kAgain = std::string("\n") + prompt(WORDS_PLAY_AGAIN);
inline const std::string kFarewell = message(WORDS_FAREWELL);
inline const std::string kCloseWindow = message(WORDS_CLOSE_WINDOW);
inline std::string computer_takes_from_pile(int pile, int n) {
  return message(
      fill(WORDS_COMPUTER_TAKES_FROM_PILE, {{"take", n}, {"pile", pile}}));
}
inline std::string computer_takes_all_of_pile(int pile, int n) {
  return message(
      fill(WORDS_COMPUTER_TAKES_ALL_OF_PILE, {{"take", n}, {"pile", pile}}));
}
inline std::string write_failed(const std::string& reason) {
  return fill(WORDS_WRITE_FAILED, {{"reason", reason}});
}

inline const std::string kInterrupted =
    std::string("\n") + message(WORDS_INTERRUPTED);

}  // namespace tormal

#endif  // TORMAL_TESTS_TEXTS_H_
