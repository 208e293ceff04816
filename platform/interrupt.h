// The keyboard interrupt (Ctrl+C; on Windows Ctrl+Break too) ends the run
// from any point: the last words handed in go straight to standard output,
// exactly once, and the process ends with status 0. Each platform has its
// own file behind this header: interrupt_posix.cc, interrupt_win32.cc and
// interrupt_web.cc.

#ifndef TORMAL_PLATFORM_INTERRUPT_H_
#define TORMAL_PLATFORM_INTERRUPT_H_

#include <string_view>

namespace tormal {

// Installs the handler and makes sure the interrupt reaches it, even if the
// parent handed it over blocked or ignored. last_words must live as long as
// the process: the handler writes them as they are, and may copy nothing.
void install_interrupt_guard(std::string_view last_words);

// Holds the interrupt off for good: once the run has begun to end in
// another way, its last words must be the only ones. If the interrupt has
// already won the race, this waits for it to end the process.
void hold_interrupts();

}  // namespace tormal

#endif  // TORMAL_PLATFORM_INTERRUPT_H_
