// The wait for Enter before a console window that Windows opened for the
// game alone closes with it.

#include "platform/window_win32.h"

#include <windows.h>

#include "io/wait_for_enter.h"
#include "platform/interrupt_win32.h"
#include "platform/std_streams.h"
#include "platform/window.h"

namespace tormal {

bool window_closes_with_game(ConsoleCalls& calls, HANDLE input, HANDLE output) {
  DWORD mode = 0;
  DWORD count = 0;
  // The mode itself is not used: asking for it fails on a pipe or a file, which makes the answer
  // false. count is compared only once its call has succeeded; a shell on the same console makes
  // it at least 2.
  return calls.get_mode(input, mode) && calls.get_mode(output, mode) &&
         calls.process_count(count) && count == 1;
}

void wait_for_new_enter(ConsoleCalls& calls, HANDLE input, ByteSource& in,
                        ByteSink& out, std::string_view text) {
  // Dropping old keys comes before the text is written, so an Enter typed in reply to the text
  // still counts.
  calls.flush_input(input);
  wait_for_enter(in, out, text);
}

void wait_before_window_closes(std::string_view text) {
  ConsoleCalls& calls = system_console_calls();
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  if (!window_closes_with_game(calls, input, GetStdHandle(STD_OUTPUT_HANDLE))) {
    return;
  }
  close_on_interrupt();
  wait_for_new_enter(calls, input, *standard_input(), *standard_output(), text);
}

}  // namespace tormal
