// The interrupt guard on Windows: a console control handler for Ctrl+C and
// Ctrl+Break. Windows runs it on a thread of its own, so the handler and
// the main thread agree through one atomic state on who writes the last
// words.

#include <windows.h>

#include <atomic>

#include "console/console_setup.h"
#include "console/std_streams.h"
#include "game/interrupt.h"

namespace tormal {

namespace {

enum State : int { kPlaying, kEnding, kInterrupted };

std::atomic<int> state{kPlaying};

BOOL WINAPI on_control(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  int expected = kPlaying;
  // A second press, or a run already ending another way: nothing to add.
  if (!state.compare_exchange_strong(expected, kInterrupted)) return TRUE;
  try {
    standard_output()->write_all(kInterruptedText);
  } catch (const OutputError&) {
    // Nowhere left to say it; end all the same.
  }
  restore_console();
  ExitProcess(0);
}

}  // namespace

void install_interrupt_guard() {
  // A parent may have started the game with Ctrl+C ignored.
  SetConsoleCtrlHandler(nullptr, FALSE);
  SetConsoleCtrlHandler(on_control, TRUE);
}

void hold_interrupts() {
  int expected = kPlaying;
  if (state.compare_exchange_strong(expected, kEnding)) return;
  // The interrupt came first: its handler is saying so and ends the process.
  for (;;) Sleep(INFINITE);
}

}  // namespace tormal
