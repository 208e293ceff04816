// The position: how many pebbles lie in each of the two piles.

#ifndef TORMAL_GAME_POSITION_H_
#define TORMAL_GAME_POSITION_H_

namespace tormal {

struct Position {
  int pile1 = 0;
  int pile2 = 0;

  bool operator==(const Position&) const = default;
};

}  // namespace tormal

#endif  // TORMAL_GAME_POSITION_H_
