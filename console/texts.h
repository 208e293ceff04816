// The console's own words to the player: the position, and what a refused
// answer is told. The game's words are in game/texts.h; the tests keep a
// copy of their own (tests/words.h).

#ifndef TORMAL_CONSOLE_TEXTS_H_
#define TORMAL_CONSOLE_TEXTS_H_

#include <string>
#include <string_view>

namespace tormal::texts {

// "Кучка 1: 15 камешков": the noun stays "камешков" whatever the number.
inline std::string pile_line(int pile_num, int count) {
  return "Кучка " + std::to_string(pile_num) + ": " + std::to_string(count) +
         " камешков";
}

inline constexpr std::string_view kNotANumber =
    "Пожалуйста, введите целое число.";

inline std::string number_out_of_range(int min_val, int max_val) {
  return "Введите число от " + std::to_string(min_val) + " до " +
         std::to_string(max_val) + ".";
}

}  // namespace tormal::texts

#endif  // TORMAL_CONSOLE_TEXTS_H_
