// The wait for Enter before a console window that Windows opened for the
// game alone closes with it.

#include "platform/window_win32.h"

#include <windows.h>

#include <algorithm>

#include "platform/interrupt_win32.h"
#include "platform/std_streams.h"
#include "platform/window.h"

namespace tormal {

bool window_closes_with_game(ConsoleCalls& calls, HANDLE input, HANDLE output) {
  DWORD mode = 0;
  DWORD count = 0;
  return calls.get_mode(input, mode) && calls.get_mode(output, mode) &&
         calls.process_count(count) && count == 1;
}

void wait_for_enter(ByteSource& in, ByteSink& out, std::string_view text) {
  try {
    out.write_all(text);
  } catch (const OutputError&) {
    return;  // no window to read it in
  }
  char buffer[256];
  for (;;) {
    const std::size_t n = in.read_some(buffer, sizeof buffer);
    if (n == 0 || std::find(buffer, buffer + n, '\n') != buffer + n) return;
  }
}

void wait_before_window_closes(std::string_view text) {
  if (!window_closes_with_game(system_console_calls(),
                               GetStdHandle(STD_INPUT_HANDLE),
                               GetStdHandle(STD_OUTPUT_HANDLE))) {
    return;
  }
  close_on_interrupt();
  wait_for_enter(*standard_input(), *standard_output(), text);
}

}  // namespace tormal
