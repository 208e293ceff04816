// The program's texts as the player sees them, spelled out for the tests
// independently of the program's own code.

#ifndef TORMAL_TESTS_TEXTS_H_
#define TORMAL_TESTS_TEXTS_H_

#include <string>

namespace tormal {

inline constexpr char kGreen[] = "\x1b[32;40m";
inline constexpr char kReset[] = "\x1b[0m";

inline std::string prompt(const std::string& text) {
  return kGreen + text + kReset;
}
inline std::string message(const std::string& text) {
  return prompt(text) + "\n";
}

inline const std::string kNotANumber =
    message("Пожалуйста, введите целое число.");
inline std::string range_message(int lo, int hi) {
  return message("Введите число от " + std::to_string(lo) + " до " +
                 std::to_string(hi) + ".");
}

inline const std::string kTitleAndRules =
    "\x1b[32;40m=== ИГРА: ТОРМАЛЬ ===\n"
    "Правила:\n"
    "- Есть две кучки камней.\n"
    "- За ход можно:\n"
    "  а) взять любое количество (≥1) из ОДНОЙ кучки, ИЛИ\n"
    "  б) взять ОДИНАКОВОЕ количество (≥1) из ОБЕИХ кучек.\n"
    "- Побеждает тот, кто заберёт ПОСЛЕДНИЙ камешек.\n"
    "- Игрок ходит первым.\n"
    "\n";

inline std::string state(int pile1, int pile2) {
  return "\x1b[32;40mКучка 1: " + std::to_string(pile1) +
         " камешков\nКучка 2: " + std::to_string(pile2) +
         " камешков\x1b[0m\n\n";
}

// The cleared screen, the title and rules, and the first position.
inline std::string opening(int pile1, int pile2) {
  return std::string(51, '\n') + kTitleAndRules + state(pile1, pile2);
}

inline const std::string kHowMany =
    prompt("Из скольких кучек будете брать? (1 или 2): ");
inline const std::string kWhichPile = prompt("Выберите кучку (1 или 2): ");
inline const std::string kBothMustHold =
    message("Обе кучки должны быть непустыми для взятия из двух!");

inline std::string empty_pile(int pile) {
  return message("Кучка " + std::to_string(pile) +
                 " пуста! Вы не можете из неё брать.");
}
inline std::string count_from(int pile, int n) {
  return prompt("Сколько камешков взять из кучки " + std::to_string(pile) +
                " (1–" + std::to_string(n) + "): ");
}
inline std::string count_from_both(int n) {
  return prompt("Сколько камешков взять из обеих кучек (1–" +
                std::to_string(n) + "): ");
}
inline std::string computer_takes_both(int n) {
  return message("Компьютер забирает по " + std::to_string(n) +
                 " камешков из обеих кучек.");
}

inline const std::string kVictory =
    std::string("\n") + message("🎉 ПОБЕДА! Вы взяли последний камешек!");
inline const std::string kDefeat =
    std::string("\n") +
    message("💀 ПРОИГРЫШ! Компьютер взял последний камешек.");
inline const std::string kAgain =
    std::string("\n") + prompt("Хотите сыграть ещё раз? (1 — да, 2 — нет): ");
inline const std::string kFarewell = message("Спасибо за игру!");
inline const std::string kCloseWindow =
    message("Нажмите Enter, чтобы закрыть окно.");
inline const std::string kInterrupted =
    std::string("\n") + message("Игра прервана.");

}  // namespace tormal

#endif  // TORMAL_TESTS_TEXTS_H_
