// How a run ends: after the farewell, or, when the input ends where an
// answer was expected, as if interrupted; and what happens when standard
// output cannot be written.

#ifndef TORMAL_GAME_ENTRY_H_
#define TORMAL_GAME_ENTRY_H_

#include <string_view>

#include "console/terminal.h"
#include "game/random.h"
#include "game/texts.h"
#include "io/byte_stream.h"
#include "io/colours.h"

namespace tormal {

inline constexpr std::string_view kLineFeed = "\n";
// The interrupt's last words: a line feed, then the words framed as every
// message is. Joined when compiling, so that a signal handler only writes
// them; the end of input says the same.
inline constexpr auto kInterruptedConstant =
    join_constant<kLineFeed, GREEN_ON_BLACK, texts::kInterruptedWords, RESET,
                  kLineFeed>();
inline constexpr std::string_view kInterruptedText =
    kInterruptedConstant.view();

// What a window that closes with the game says after the farewell, framed
// as every message is.
inline constexpr auto kCloseWindowConstant =
    join_constant<GREEN_ON_BLACK, texts::kCloseWindowWords, RESET, kLineFeed>();
inline constexpr std::string_view kCloseWindowText =
    kCloseWindowConstant.view();

// Plays the games and returns the exit status: 0 after the farewell or the
// end of input, 1 when output failed, which is then reported on
// diagnostics. hold_interrupts is called once the run has begun to end, so
// that the interrupt cannot add to its last words; after_farewell is given
// kCloseWindowText once the farewell has been written and flushed.
int run(Terminal& terminal, Random& random, ByteSink& diagnostics,
        void (*hold_interrupts)(),
        void (*after_farewell)(std::string_view close_window_text));

}  // namespace tormal

#endif  // TORMAL_GAME_ENTRY_H_
