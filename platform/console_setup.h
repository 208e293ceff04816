// Puts the process's terminal side into the state the game needs, and back
// as it was found. Each platform has its own file behind this header:
// console_setup_posix.cc, console_setup_win32.cc and console_setup_web.cc.

#ifndef TORMAL_PLATFORM_CONSOLE_SETUP_H_
#define TORMAL_PLATFORM_CONSOLE_SETUP_H_

namespace tormal {

// Called once, before anything is read or written.
void prepare_console();

// Undoes what prepare_console() changed. Safe to call more than once, and
// from the interrupt handler.
void restore_console();

}  // namespace tormal

#endif  // TORMAL_PLATFORM_CONSOLE_SETUP_H_
