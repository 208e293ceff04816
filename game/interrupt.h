// The keyboard interrupt (Ctrl+C; on Windows Ctrl+Break too) ends the run
// from any point: a line feed and the framed interrupt message go straight
// to standard output, exactly once, and the process ends with status 0.
// Each platform has its own file behind this header: interrupt_posix.cc
// and interrupt_win32.cc.

#ifndef TORMAL_GAME_INTERRUPT_H_
#define TORMAL_GAME_INTERRUPT_H_

#include <string_view>

#include "console/console.h"

namespace tormal {

inline constexpr std::string_view kLineFeed = "\n";
inline constexpr std::string_view kInterruptedWords = "Игра прервана.";
// A line feed, then the words framed as every message is; built when
// compiling, so that the signal handler only writes it.
inline constexpr auto kInterruptedConstant =
    join_constant<kLineFeed, GREEN_ON_BLACK, kInterruptedWords, RESET,
                  kLineFeed>();
inline constexpr std::string_view kInterruptedText =
    kInterruptedConstant.view();

// Installs the handler and makes sure the interrupt reaches it, even if the
// parent handed it over blocked or ignored.
void install_interrupt_guard();

// Holds the interrupt off for good: once the run has begun to end in
// another way, its last words must be the only ones. If the interrupt has
// already won the race, this waits for it to end the process.
void hold_interrupts();

}  // namespace tormal

#endif  // TORMAL_GAME_INTERRUPT_H_
