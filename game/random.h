// The random source of the deal and of the computer's moves. Tests seed it;
// the program seeds it unpredictably once per run.
//
// std::mt19937's sequence is fixed by the C++ standard, but what
// std::uniform_int_distribution makes of it is left to each standard
// library. uniform_int() is this program's own draw, so that a seed deals
// the same games with every library and on every platform.

#ifndef TORMAL_GAME_RANDOM_H_
#define TORMAL_GAME_RANDOM_H_

#include <random>

namespace tormal {

using Random = std::mt19937;

// A generator seeded from the platform's source of unpredictable numbers.
Random unpredictably_seeded_random();

// A whole number drawn uniformly from low..high (low <= high): the next
// 32-bit output x of random, drawn again while it falls in the incomplete
// last block of 2^32 mod n values (n = high - low + 1), gives
// low + x mod n.
int uniform_int(Random& random, int low, int high);

}  // namespace tormal

#endif  // TORMAL_GAME_RANDOM_H_
