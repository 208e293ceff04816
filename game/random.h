// The random source of the deal and of the computer's moves. Tests seed it;
// the program seeds it unpredictably once per run.

#ifndef TORMAL_GAME_RANDOM_H_
#define TORMAL_GAME_RANDOM_H_

#include <random>

namespace tormal {

using Random = std::mt19937;

// A generator seeded from the platform's source of unpredictable numbers.
Random unpredictably_seeded_random();

}  // namespace tormal

#endif  // TORMAL_GAME_RANDOM_H_
