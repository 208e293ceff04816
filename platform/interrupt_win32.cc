// The interrupt guard on Windows: a console control handler for Ctrl+C and
// Ctrl+Break. Windows runs it on a thread of its own, so the handler and
// the main thread agree through one atomic state on who writes the last
// words.

#include "platform/interrupt_win32.h"

#include "platform/interrupt.h"
#include "platform/std_streams.h"
#include "platform/terminal_setup.h"

namespace tormal {

namespace {

std::atomic<RunState> state{RunState::kPlaying};
// Set once, before the handler is installed.
std::string_view interrupt_text;

void write_message() {
  try {
    standard_output()->write_all(interrupt_text);
  } catch (const OutputError&) {
    // Nowhere left to say it; end all the same.
  }
}

void end_process() { ExitProcess(0); }

BOOL WINAPI on_control(DWORD event) {
  static constexpr InterruptActions actions = {write_message, restore_terminal,
                                               end_process};
  return handle_control_event(event, state, actions);
}

}  // namespace

BOOL handle_control_event(DWORD event, std::atomic<RunState>& state,
                          const InterruptActions& actions) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  RunState expected = RunState::kPlaying;
  if (state.compare_exchange_strong(expected, RunState::kInterrupted)) {
    actions.write_message();
  } else if (expected != RunState::kClosing) {
    // A second press, or a run already ending another way: nothing to add.
    return TRUE;
  }
  actions.restore_terminal();
  actions.end_process();
  return TRUE;
}

void install_interrupt_guard(std::string_view last_words) {
  interrupt_text = last_words;
  // A parent may have started the game with Ctrl+C ignored.
  SetConsoleCtrlHandler(nullptr, FALSE);
  SetConsoleCtrlHandler(on_control, TRUE);
}

void close_on_interrupt() { state = RunState::kClosing; }

bool hold_run(std::atomic<RunState>& state) {
  RunState expected = RunState::kPlaying;
  return state.compare_exchange_strong(expected, RunState::kEnding);
}

void hold_interrupts() {
  if (hold_run(state)) return;
  // The interrupt came first: its handler is saying so and ends the process.
  for (;;) Sleep(INFINITE);
}

}  // namespace tormal
