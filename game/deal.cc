#include "game/deal.h"

namespace tormal {

Position deal(Random& random) {
  std::uniform_int_distribution<int> first(9, 23);
  std::uniform_int_distribution<int> second(8, 24);
  Position position{first(random), second(random)};
  // Drawing again, rather than shifting the value, keeps pile 2 uniform.
  while (position.pile2 == position.pile1) position.pile2 = second(random);
  return position;
}

}  // namespace tormal
