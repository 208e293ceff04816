// The Windows interrupt handler's decision, with what it does passed in,
// so that a test can press Ctrl+C twice without the process ending.

#ifndef TORMAL_PLATFORM_INTERRUPT_WIN32_H_
#define TORMAL_PLATFORM_INTERRUPT_WIN32_H_

#include <windows.h>

#include <atomic>

namespace tormal {

// Who says the last words: the game while playing, the way out it has
// taken once it ends, or the interrupt. While a window that closes with the
// game waits for Enter, the interrupt closes it, saying nothing.
enum class RunState { kPlaying, kEnding, kClosing, kInterrupted };

struct InterruptActions {
  void (*write_message)();
  void (*restore_terminal)();
  void (*end_process)();  // ends the process with status 0
};

// Handles a console control event: Ctrl+C or Ctrl+Break, the first time
// and only while playing, writes the message, restores the console and
// ends; while the window waits to close, restores the console and ends;
// any other press adds nothing. Returns whether the event was handled.
BOOL handle_control_event(DWORD event, std::atomic<RunState>& state,
                          const InterruptActions& actions);

// Marks the run as ending another way (hold_interrupts()), so that a
// Ctrl+C then adds nothing to its last words; returns false, changing
// nothing, when the interrupt came first and is saying its own.
bool hold_run(std::atomic<RunState>& state);

// Once the run has ended (after hold_interrupts()), lets Ctrl+C end the
// process at once, saying nothing.
void close_on_interrupt();

}  // namespace tormal

#endif  // TORMAL_PLATFORM_INTERRUPT_WIN32_H_
