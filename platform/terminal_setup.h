// Puts the process's terminal side into the state the game needs, and back
// as it was found. Each platform has its own file behind this header:
// terminal_setup_posix.cc, terminal_setup_win32.cc and terminal_setup_web.cc.

#ifndef TORMAL_PLATFORM_TERMINAL_SETUP_H_
#define TORMAL_PLATFORM_TERMINAL_SETUP_H_

namespace tormal {

// Called once, before anything is read or written.
void prepare_terminal();

// Undoes what prepare_terminal() changed. Safe to call more than once, and
// from the interrupt handler.
void restore_terminal();

}  // namespace tormal

#endif  // TORMAL_PLATFORM_TERMINAL_SETUP_H_
