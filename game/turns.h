// The two ways a move is made: the player's, asked for question by
// question, and the computer's, which wins whenever one move empties both
// piles and otherwise takes a legal move chosen uniformly at random.
//
// Both take the position before the move and return the position after it.
// On entry the piles are never both empty.

#ifndef TORMAL_GAME_TURNS_H_
#define TORMAL_GAME_TURNS_H_

#include <vector>

#include "console/terminal.h"
#include "game/position.h"
#include "game/random.h"

namespace tormal {

struct Move {
  enum class Kind { one, two };
  Kind kind;
  int pile_num;  // 1 or 2 for Kind::one; 0 for Kind::two
  int take;

  bool operator==(const Move&) const = default;
};

// Every legal move: pile 1 taking 1..pile1, then pile 2 taking 1..pile2,
// then both piles taking 1..min(pile1, pile2).
std::vector<Move> candidate_moves(Position position);

Position apply_move(Position position, const Move& move);

// Asks for the player's move until a legal one is given, starting the turn
// afresh after a choice that an empty pile rules out.
Position player_move(Terminal& terminal, Position position);

// Makes the computer's move and writes what it took.
Position computer_move(Terminal& terminal, Random& random, Position position);

}  // namespace tormal

#endif  // TORMAL_GAME_TURNS_H_
