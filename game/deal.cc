#include "game/deal.h"

namespace tormal {

Position deal_with(const std::function<int(int low, int high)>& draw) {
  const auto draw_in = [&](PileRange range) {
    return draw(range.low, range.high);
  };
  Position position{draw_in(kPile1Range), draw_in(kPile2Range)};
  // Drawing again, rather than shifting the value, keeps pile 2 uniform.
  while (position.pile2 == position.pile1) {
    position.pile2 = draw_in(kPile2Range);
  }
  return position;
}

Position deal(Random& random) {
  return deal_with(
      [&](int low, int high) { return uniform_int(random, low, high); });
}

}  // namespace tormal
