// How a run ends: after the farewell, or, when the input ends where an
// answer was expected, as if interrupted; and what happens when standard
// output cannot be written.

#ifndef TORMAL_GAME_ENTRY_H_
#define TORMAL_GAME_ENTRY_H_

#include <string_view>

#include "console/terminal.h"
#include "game/random.h"
#include "platform/byte_stream.h"
#include "platform/colours.h"

namespace tormal {

inline constexpr std::string_view kLineFeed = "\n";
inline constexpr std::string_view kInterruptedWords = "Игра прервана.";
// The interrupt's last words: a line feed, then the words framed as every
// message is. Joined when compiling, so that a signal handler only writes
// them; the end of input says the same.
inline constexpr auto kInterruptedConstant =
    join_constant<kLineFeed, GREEN_ON_BLACK, kInterruptedWords, RESET,
                  kLineFeed>();
inline constexpr std::string_view kInterruptedText =
    kInterruptedConstant.view();

// Plays the games and returns the exit status: 0 after the farewell or the
// end of input, 1 when output failed, which is then reported on
// diagnostics. hold_interrupts is called once the run has begun to end, so
// that the interrupt cannot add to its last words.
int run(Terminal& terminal, Random& random, ByteSink& diagnostics,
        void (*hold_interrupts)());

}  // namespace tormal

#endif  // TORMAL_GAME_ENTRY_H_
