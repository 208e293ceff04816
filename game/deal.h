// The deal that starts each game.

#ifndef TORMAL_GAME_DEAL_H_
#define TORMAL_GAME_DEAL_H_

#include <functional>

#include "game/position.h"
#include "game/random.h"

namespace tormal {

// The sizes a pile may have in a deal, both ends included.
struct PileRange {
  int low;
  int high;
};

inline constexpr PileRange kPile1Range{9, 23};
inline constexpr PileRange kPile2Range{8, 24};

// Pile 1 uniform over kPile1Range, pile 2 uniform over kPile2Range without
// the value of pile 1: the piles of a deal always differ.
Position deal(Random& random);

// The same deal, each size drawn by draw(low, high): tests script it.
Position deal_with(const std::function<int(int low, int high)>& draw);

}  // namespace tormal

#endif  // TORMAL_GAME_DEAL_H_
