// How a run ends: after the farewell, or, when the input ends where an
// answer was expected, as if interrupted; and what happens when standard
// output cannot be written.

#ifndef TORMAL_GAME_ENTRY_H_
#define TORMAL_GAME_ENTRY_H_

#include "console/byte_stream.h"
#include "console/terminal.h"
#include "game/random.h"

namespace tormal {

// Plays the games and returns the exit status: 0 after the farewell or the
// end of input, 1 when output failed, which is then reported on
// diagnostics. hold_interrupts is called once the run has begun to end, so
// that the interrupt cannot add to its last words.
int run(Terminal& terminal, Random& random, ByteSink& diagnostics,
        void (*hold_interrupts)());

}  // namespace tormal

#endif  // TORMAL_GAME_ENTRY_H_
