// The deal that starts each game.

#ifndef TORMAL_GAME_DEAL_H_
#define TORMAL_GAME_DEAL_H_

#include "game/position.h"
#include "game/random.h"

namespace tormal {

// Pile 1 uniform over 9..23, pile 2 uniform over 8..24 without the value of
// pile 1: the piles of a deal always differ.
Position deal(Random& random);

}  // namespace tormal

#endif  // TORMAL_GAME_DEAL_H_
