// The Windows console, set up for the game: colour sequences interpreted
// (virtual terminal processing, Windows 10 and later), and lines read with
// echo, editing and Ctrl+C processing whatever the parent left. The modes
// found are put back on every way out, the interrupt's included.

#include <windows.h>

#include <mutex>

#include "console/console_setup.h"

namespace tormal {

namespace {

struct SavedMode {
  HANDLE handle = nullptr;  // nullptr: not a console, nothing changed
  DWORD mode = 0;
};

// The interrupt handler restores the modes from a thread of its own; the
// lock keeps it from doing so halfway through the set-up.
std::mutex lock;
SavedMode saved_input;
SavedMode saved_output;

SavedMode add_mode(DWORD which, DWORD flags) {
  const HANDLE handle = GetStdHandle(which);
  DWORD mode = 0;
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE ||
      GetConsoleMode(handle, &mode) == 0) {
    return {};
  }
  SetConsoleMode(handle, mode | flags);
  return {handle, mode};
}

void put_back(SavedMode& saved) {
  if (saved.handle != nullptr) SetConsoleMode(saved.handle, saved.mode);
  saved = {};
}

}  // namespace

void prepare_console() {
  const std::lock_guard<std::mutex> guard(lock);
  saved_output =
      add_mode(STD_OUTPUT_HANDLE,
               ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
  saved_input =
      add_mode(STD_INPUT_HANDLE,
               ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT);
}

void restore_console() {
  const std::lock_guard<std::mutex> guard(lock);
  put_back(saved_output);
  put_back(saved_input);
}

}  // namespace tormal
