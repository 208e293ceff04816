// The games one after another: the deal, the title and rules, the turns,
// the result and the question whether to play again.

#ifndef TORMAL_GAME_MAIN_LOOP_H_
#define TORMAL_GAME_MAIN_LOOP_H_

#include "console/terminal.h"
#include "game/position.h"
#include "game/random.h"

namespace tormal {

// Plays games until the player declines another, then says goodbye.
// Throws EndOfInput if the input ends first.
void main(Terminal& terminal, Random& random);

// One game from the given position to its end, the result announced.
void play_game(Terminal& terminal, Random& random, Position position);

}  // namespace tormal

#endif  // TORMAL_GAME_MAIN_LOOP_H_
