/*
 * Forwards the console interface to the Win32 console functions, turning their nonzero results
 * into true. It keeps no state, so one shared object serves the streams, the set-up and the
 * interrupt's thread.
 */
#include "platform/wincon_calls_win32.h"

namespace tormal {

namespace {

class SystemConsoleCalls final : public ConsoleCalls {
 public:
  bool get_mode(HANDLE console, DWORD& mode) override {
    return GetConsoleMode(console, &mode) != 0;
  }
  bool set_mode(HANDLE console, DWORD mode) override {
    return SetConsoleMode(console, mode) != 0;
  }
  bool get_attributes(HANDLE console, WORD& attributes) override {
    CONSOLE_SCREEN_BUFFER_INFO info;
    // On failure attributes stays untouched; callers rely on this, having put kPlainAttributes
    // there beforehand.
    if (GetConsoleScreenBufferInfo(console, &info) == 0) return false;
    attributes = info.wAttributes;
    return true;
  }
  bool set_attributes(HANDLE console, WORD attributes) override {
    return SetConsoleTextAttribute(console, attributes) != 0;
  }
  bool read(HANDLE console, wchar_t* units, DWORD size, DWORD& read) override {
    return ReadConsoleW(console, units, size, &read, nullptr) != 0;
  }
  bool write(HANDLE console, const wchar_t* units, DWORD size,
             DWORD& written) override {
    // Success may still mean that fewer than size units were written; write_every sends the rest.
    return WriteConsoleW(console, units, size, &written, nullptr) != 0;
  }
  bool get_cursor(HANDLE console, COORD& at) override {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (GetConsoleScreenBufferInfo(console, &info) == 0) return false;
    at = info.dwCursorPosition;
    return true;
  }
  bool erase(HANDLE console, COORD from, DWORD cells,
             WORD attributes) override {
    DWORD done = 0;
    // The two fills leave the cursor where it is, so it is moved back separately, and last. A
    // failed step skips those after it.
    return FillConsoleOutputCharacterW(console, L' ', cells, from, &done) !=
               0 &&
           FillConsoleOutputAttribute(console, attributes, cells, from,
                                      &done) != 0 &&
           SetConsoleCursorPosition(console, from) != 0;
  }
  bool process_count(DWORD& count) override {
    DWORD processes[2];  // the count comes back whatever room there is
    count = GetConsoleProcessList(processes, 2);
    return count != 0;
  }
  bool flush_input(HANDLE console) override {
    return FlushConsoleInputBuffer(console) != 0;
  }
};

}  // namespace

ConsoleCalls& system_console_calls() {
  // Made on the first call; C++ guarantees that this happens once even if two threads arrive
  // together.
  static SystemConsoleCalls calls;
  return calls;
}

}  // namespace tormal
