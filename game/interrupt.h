// The keyboard interrupt (Ctrl+C; on Windows Ctrl+Break too) ends the run
// from any point: a line feed and the framed interrupt message go straight
// to standard output, exactly once, and the process ends with status 0.
// Each platform has its own file behind this header: interrupt_posix.cc
// and interrupt_win32.cc.

#ifndef TORMAL_GAME_INTERRUPT_H_
#define TORMAL_GAME_INTERRUPT_H_

#include <string_view>

namespace tormal {

// A line feed, then "Игра прервана." framed in green on black.
inline constexpr std::string_view kInterruptedText =
    "\n\x1b[32;40mИгра прервана.\x1b[0m\n";

// Installs the handler and makes sure the interrupt reaches it, even if the
// parent handed it over blocked or ignored.
void install_interrupt_guard();

// Holds the interrupt off for good: once the run has begun to end in
// another way, its last words must be the only ones. If the interrupt has
// already won the race, this waits for it to end the process.
void hold_interrupts();

}  // namespace tormal

#endif  // TORMAL_GAME_INTERRUPT_H_
