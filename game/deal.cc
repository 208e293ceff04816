#include "game/deal.h"

namespace tormal {

Position deal(Random& random) {
  Position position{uniform_int(random, 9, 23), uniform_int(random, 8, 24)};
  // Drawing again, rather than shifting the value, keeps pile 2 uniform.
  while (position.pile2 == position.pile1) {
    position.pile2 = uniform_int(random, 8, 24);
  }
  return position;
}

}  // namespace tormal
