#include "game/main_loop.h"

#include <string_view>

#include "console/console.h"
#include "game/deal.h"
#include "game/turns.h"

namespace tormal {

namespace {

// The colour switched on here stays on through the rules and the first
// position display, which resets it.
constexpr std::string_view kRules =
    "Правила:\n"
    "- Есть две кучки камней.\n"
    "- За ход можно:\n"
    "  а) взять любое количество (≥1) из ОДНОЙ кучки, ИЛИ\n"
    "  б) взять ОДИНАКОВОЕ количество (≥1) из ОБЕИХ кучек.\n"
    "- Побеждает тот, кто заберёт ПОСЛЕДНИЙ камешек.\n"
    "- Игрок ходит первым.\n"
    "\n";

void write_title_and_rules(Terminal& terminal) {
  terminal.write(GREEN_ON_BLACK);
  terminal.write("=== ИГРА: ТОРМАЛЬ ===\n");
  terminal.write(kRules);
}

bool both_empty(Position position) { return position == Position{0, 0}; }

}  // namespace

void play_game(Terminal& terminal, Random& random, Position position) {
  for (;;) {
    print_game_state(terminal, position.pile1, position.pile2);
    position = player_move(terminal, position);
    if (both_empty(position)) {
      terminal.write("\n");
      write_framed_message(terminal, "🎉 ПОБЕДА! Вы взяли последний камешек!");
      return;
    }
    position = computer_move(terminal, random, position);
    if (both_empty(position)) {
      terminal.write("\n");
      write_framed_message(terminal,
                           "💀 ПРОИГРЫШ! Компьютер взял последний камешек.");
      return;
    }
  }
}

void main(Terminal& terminal, Random& random) {
  for (;;) {
    const Position position = deal(random);
    clear_screen(terminal);
    write_title_and_rules(terminal);
    play_game(terminal, random, position);
    terminal.write("\n");
    write_framed_prompt(terminal,
                        "Хотите сыграть ещё раз? (1 — да, 2 — нет): ");
    const int choice = get_valid_input(terminal, "", 1, 2);
    if (choice == 2) {
      write_framed_message(terminal, "Спасибо за игру!");
      return;
    }
  }
}

}  // namespace tormal
