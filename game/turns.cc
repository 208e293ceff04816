#include "game/turns.h"

#include <algorithm>
#include <string>

#include "console/console.h"
#include "game/texts.h"

namespace tormal {

namespace {

// "все" is said where the computer empties a pile because the other one is
// already empty.
enum class Said { count, all };
std::string computer_takes(const Move& move, Said said = Said::count) {
  if (move.kind == Move::Kind::two)
    return texts::computer_takes_from_both(move.take);
  return texts::computer_takes_from_pile(move.pile_num, move.take,
                                         said == Said::all);
}

}  // namespace

std::vector<Move> candidate_moves(Position position) {
  std::vector<Move> moves;
  const int both = std::min(position.pile1, position.pile2);
  moves.reserve(position.pile1 + position.pile2 + both);
  for (int take = 1; take <= position.pile1; ++take) {
    moves.push_back({Move::Kind::one, 1, take});
  }
  for (int take = 1; take <= position.pile2; ++take) {
    moves.push_back({Move::Kind::one, 2, take});
  }
  for (int take = 1; take <= both; ++take) {
    moves.push_back({Move::Kind::two, 0, take});
  }
  return moves;
}

Position apply_move(Position position, const Move& move) {
  if (move.kind == Move::Kind::two || move.pile_num == 1) {
    position.pile1 -= move.take;
  }
  if (move.kind == Move::Kind::two || move.pile_num == 2) {
    position.pile2 -= move.take;
  }
  return position;
}

Position player_move(Terminal& terminal, Position position) {
  // A refused choice starts the turn again from its first question.
  for (;;) {
    write_framed_prompt(terminal, texts::kHowManyPiles);
    const int num_piles = get_valid_input(terminal, "", 1, 2);
    if (num_piles == 1) {
      const int pile_choice =
          get_valid_input(terminal, framed_prompt(texts::kWhichPile), 1, 2);
      const int size = pile_choice == 1 ? position.pile1 : position.pile2;
      if (size == 0) {
        write_framed_message(terminal, texts::pile_is_empty(pile_choice));
        continue;
      }
      const int take = get_valid_input(
          terminal, framed_prompt(texts::how_many_from_pile(pile_choice, size)),
          1, size);
      return apply_move(position, {Move::Kind::one, pile_choice, take});
    }
    if (position.pile1 == 0 || position.pile2 == 0) {
      write_framed_message(terminal, texts::kBothPilesNeeded);
      continue;
    }
    const int max_take = std::min(position.pile1, position.pile2);
    const int take = get_valid_input(
        terminal, framed_prompt(texts::how_many_from_both(max_take)), 1,
        max_take);
    return apply_move(position, {Move::Kind::two, 0, take});
  }
}

Position computer_move(Terminal& terminal, Random& random, Position position) {
  if (position.pile1 == position.pile2 && position.pile1 > 0) {
    write_framed_message(terminal,
                         computer_takes({Move::Kind::two, 0, position.pile1}));
    return {0, 0};
  }
  if (position.pile1 == 0) {
    write_framed_message(
        terminal,
        computer_takes({Move::Kind::one, 2, position.pile2}, Said::all));
    return {0, 0};
  }
  if (position.pile2 == 0) {
    write_framed_message(
        terminal,
        computer_takes({Move::Kind::one, 1, position.pile1}, Said::all));
    return {0, 0};
  }
  const std::vector<Move> moves = candidate_moves(position);
  const Move& move =
      moves[uniform_int(random, 0, static_cast<int>(moves.size()) - 1)];
  write_framed_message(terminal, computer_takes(move));
  return apply_move(position, move);
}

}  // namespace tormal
