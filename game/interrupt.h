// The keyboard interrupt ends the run from any point: its handler writes a
// line feed and the framed interrupt message straight to standard output
// and ends the process with status 0.

#ifndef TORMAL_GAME_INTERRUPT_H_
#define TORMAL_GAME_INTERRUPT_H_

#include <string_view>

namespace tormal {

// A line feed, then "Игра прервана." framed in green on black.
inline constexpr std::string_view kInterruptedText =
    "\n\x1b[32;40mИгра прервана.\x1b[0m\n";

// Installs the handler and makes sure the interrupt is not blocked.
void install_interrupt_guard();

// Blocks the interrupt for good: once the run has begun to end in another
// way, its last words must be the only ones.
void hold_interrupts();

}  // namespace tormal

#endif  // TORMAL_GAME_INTERRUPT_H_
