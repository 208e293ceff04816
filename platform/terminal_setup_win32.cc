// The Windows console, set up for the game: colour sequences interpreted
// where the console can (virtual terminal processing, Windows 10 and
// later), and lines read with echo, editing and Ctrl+C processing whatever
// the parent left. The modes and colours found are put back on every way
// out, the interrupt's included.

#include "platform/terminal_setup_win32.h"

#include <iterator>
#include <mutex>

#include "platform/terminal_setup.h"

namespace tormal {

namespace {

// The interrupt handler restores the console from a thread of its own; the
// lock keeps it from doing so halfway through the set-up.
std::mutex lock;
ConsoleFound found;

// The mode found on console, or nullptr for a handle that is no console.
HANDLE console_mode(ConsoleCalls& calls, HANDLE handle, DWORD& mode) {
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE ||
      !calls.get_mode(handle, mode)) {
    return nullptr;
  }
  return handle;
}

// Whether the console acts on escape sequences rather than showing them as
// text. It may say that it does and not do it (Wine's console window), so
// one that changes nothing is written, and the cursor must not move; if it
// does, the cells it went over are blanked again.
bool acts_on_sequences(ConsoleCalls& calls, HANDLE output, WORD attributes) {
  static constexpr wchar_t kHarmless[] = L"\x1b[0m";
  constexpr DWORD kSize = std::size(kHarmless) - 1;
  COORD before{};
  COORD after{};
  DWORD written = 0;
  if (!calls.get_cursor(output, before) ||
      !calls.write(output, kHarmless, kSize, written) ||
      !calls.get_cursor(output, after)) {
    return true;  // nothing to tell by: take the console at its word
  }
  if (after.X == before.X && after.Y == before.Y) return true;
  calls.erase(output, before, kSize, attributes);
  return false;
}

}  // namespace

ConsoleFound prepare_console_with(ConsoleCalls& calls, HANDLE input,
                                  HANDLE output) {
  ConsoleFound was;
  was.output = console_mode(calls, output, was.output_mode);
  if (was.output != nullptr) {
    WORD attributes = kPlainAttributes;
    if (calls.get_attributes(output, attributes)) was.attributes = attributes;
    const DWORD processed = was.output_mode | ENABLE_PROCESSED_OUTPUT;
    if (!calls.set_mode(output,
                        processed | ENABLE_VIRTUAL_TERMINAL_PROCESSING) ||
        !acts_on_sequences(calls, output, attributes)) {
      calls.set_mode(output, processed);
    }
  }
  was.input = console_mode(calls, input, was.input_mode);
  if (was.input != nullptr) {
    calls.set_mode(input, was.input_mode | ENABLE_PROCESSED_INPUT |
                              ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT);
  }
  return was;
}

void restore_console_with(ConsoleCalls& calls, const ConsoleFound& was) {
  if (was.output != nullptr) {
    if (was.attributes) calls.set_attributes(was.output, *was.attributes);
    calls.set_mode(was.output, was.output_mode);
  }
  if (was.input != nullptr) calls.set_mode(was.input, was.input_mode);
}

std::optional<WORD> attributes_found_at_start() {
  const std::lock_guard<std::mutex> guard(lock);
  return found.attributes;
}

void prepare_terminal() {
  const std::lock_guard<std::mutex> guard(lock);
  found = prepare_console_with(system_console_calls(),
                               GetStdHandle(STD_INPUT_HANDLE),
                               GetStdHandle(STD_OUTPUT_HANDLE));
}

void restore_terminal() {
  const std::lock_guard<std::mutex> guard(lock);
  restore_console_with(system_console_calls(), found);
  found = {};
}

}  // namespace tormal
