// Every word the game and its desktop launcher say to the player, in one
// place: the opening, the questions, the replies, the last words and the
// error messages. The console's own words (the position, a refused answer)
// are in console/texts.h, and how a failed write is told in io/texts.h.
// The tests keep a copy of their own, spelled out independently
// (tests/words.h): a change of wording is made in both.

#ifndef TORMAL_GAME_TEXTS_H_
#define TORMAL_GAME_TEXTS_H_

#include <string>
#include <string_view>

namespace tormal::texts {

// The opening, after the blank lines that clear the screen. The colour
// switched on before the title stays on through the rules and the first
// position display, which resets it.
inline constexpr std::string_view kTitle = "=== ИГРА: ТОРМАЛЬ ===\n";
inline constexpr std::string_view kRules =
    "Правила:\n"
    "- Есть две кучки камней.\n"
    "- За ход можно:\n"
    "  а) взять любое количество (≥1) из ОДНОЙ кучки, ИЛИ\n"
    "  б) взять ОДИНАКОВОЕ количество (≥1) из ОБЕИХ кучек.\n"
    "- Побеждает тот, кто заберёт ПОСЛЕДНИЙ камешек.\n"
    "- Игрок ходит первым.\n"
    "\n";

// The player's turn.
inline constexpr std::string_view kHowManyPiles =
    "Из скольких кучек будете брать? (1 или 2): ";
inline constexpr std::string_view kWhichPile = "Выберите кучку (1 или 2): ";
std::string pile_is_empty(int pile_num);
inline constexpr std::string_view kBothPilesNeeded =
    "Обе кучки должны быть непустыми для взятия из двух!";
std::string how_many_from_pile(int pile_num, int max_take);
std::string how_many_from_both(int max_take);

// The computer's turn. The noun stays "камешков" whatever the number; "все"
// is said where the computer empties a pile because the other one is
// already empty.
std::string computer_takes_from_both(int take);
std::string computer_takes_from_pile(int pile_num, int take, bool all);

// The end of a game, and of the run.
inline constexpr std::string_view kVictory =
    "🎉 ПОБЕДА! Вы взяли последний камешек!";
inline constexpr std::string_view kDefeat =
    "💀 ПРОИГРЫШ! Компьютер взял последний камешек.";
inline constexpr std::string_view kPlayAgain =
    "Хотите сыграть ещё раз? (1 — да, 2 — нет): ";
inline constexpr std::string_view kFarewell = "Спасибо за игру!";
inline constexpr std::string_view kInterruptedWords = "Игра прервана.";
// Said by a window that closes with the game, after the farewell.
inline constexpr std::string_view kCloseWindowWords =
    "Нажмите Enter, чтобы закрыть окно.";
// On standard error when standard output cannot be written; reason is
// io/texts.h's.
std::string write_failed(std::string_view reason);

// The desktop launcher's, on standard error.
inline constexpr std::string_view kLauncherUsage =
    "Использование: tormal-window ИГРА [АРГУМЕНТ…]\n";
// error is the errno of the failed start: each reason a start can fail
// for has words of its own, any other is named by its number. The system's
// own words for it would be English.
std::string launcher_cannot_start(std::string_view program, int error);

}  // namespace tormal::texts

#endif  // TORMAL_GAME_TEXTS_H_
