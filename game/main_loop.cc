#include "game/main_loop.h"

#include <string_view>

#include "console/console.h"
#include "game/deal.h"
#include "game/texts.h"
#include "game/turns.h"

namespace tormal {

namespace {

void write_title_and_rules(Terminal& terminal) {
  terminal.write(GREEN_ON_BLACK);
  terminal.write(texts::kTitle);
  terminal.write(texts::kRules);
}

bool both_empty(Position position) { return position == Position{0, 0}; }

}  // namespace

void play_game(Terminal& terminal, Random& random, Position position) {
  for (;;) {
    print_game_state(terminal, position.pile1, position.pile2);
    position = player_move(terminal, position);
    if (both_empty(position)) {
      terminal.write("\n");
      write_framed_message(terminal, texts::kVictory);
      return;
    }
    position = computer_move(terminal, random, position);
    if (both_empty(position)) {
      terminal.write("\n");
      write_framed_message(terminal, texts::kDefeat);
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
    write_framed_prompt(terminal, texts::kPlayAgain);
    const int choice = get_valid_input(terminal, "", 1, 2);
    if (choice == 2) {
      write_framed_message(terminal, texts::kFarewell);
      return;
    }
  }
}

}  // namespace tormal
