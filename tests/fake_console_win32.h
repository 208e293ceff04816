// A Windows console played by a test: modes that it accepts or refuses,
// reads from a script, and writes that it may take only in part. What is
// written to it, and every change of colour, is kept as one log.

#ifndef TORMAL_TESTS_FAKE_CONSOLE_WIN32_H_
#define TORMAL_TESTS_FAKE_CONSOLE_WIN32_H_

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <string>

#include "console/console_calls_win32.h"
#include "console/utf16.h"

namespace tormal {

// Two handles that the fake knows as consoles.
inline const HANDLE kFakeInput = reinterpret_cast<HANDLE>(0x10);
inline const HANDLE kFakeOutput = reinterpret_cast<HANDLE>(0x20);

class FakeConsole final : public ConsoleCalls {
 public:
  struct Read {
    bool ok = true;
    DWORD error = 0;  // GetLastError() after a failed read
    std::u16string units;
  };

  bool accepts_sequences = true;     // ENABLE_VIRTUAL_TERMINAL_PROCESSING
  DWORD units_per_write = 1u << 30;  // what one write takes at most
  DWORD write_error = 0;             // when not 0, every write fails so
  std::map<HANDLE, DWORD> modes = {{kFakeInput, 0}, {kFakeOutput, 0}};
  WORD attributes = 0x0007;
  std::deque<Read> reads;  // when none are left, a read fails
  std::string log;         // UTF-8 text, and <xxxx> for each attribute change
  int write_calls = 0;

  bool get_mode(HANDLE console, DWORD& mode) override {
    const auto it = modes.find(console);
    if (it == modes.end()) return fail(ERROR_INVALID_HANDLE);
    mode = it->second;
    return true;
  }
  bool set_mode(HANDLE console, DWORD mode) override {
    if (!modes.contains(console)) return fail(ERROR_INVALID_HANDLE);
    // On an input handle the same bit is ENABLE_ECHO_INPUT.
    if (console == kFakeOutput && !accepts_sequences &&
        (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0) {
      return fail(ERROR_INVALID_PARAMETER);
    }
    modes[console] = mode;
    return true;
  }
  bool get_attributes(HANDLE console, WORD& found) override {
    if (console != kFakeOutput) return fail(ERROR_INVALID_HANDLE);
    found = attributes;
    return true;
  }
  bool set_attributes(HANDLE console, WORD wanted) override {
    if (console != kFakeOutput) return fail(ERROR_INVALID_HANDLE);
    attributes = wanted;
    char shown[8];
    std::snprintf(shown, sizeof shown, "<%04x>", wanted);
    log += shown;
    return true;
  }
  bool read(HANDLE console, wchar_t* units, DWORD size, DWORD& read) override {
    read = 0;
    if (console != kFakeInput || reads.empty()) return fail(ERROR_BROKEN_PIPE);
    const Read next = reads.front();
    reads.pop_front();
    if (!next.ok) return fail(next.error);
    read = static_cast<DWORD>(std::min<std::size_t>(size, next.units.size()));
    std::copy_n(next.units.begin(), read, units);
    return true;
  }
  bool write(HANDLE console, const wchar_t* units, DWORD size,
             DWORD& written) override {
    ++write_calls;
    written = 0;
    if (console != kFakeOutput) return fail(ERROR_INVALID_HANDLE);
    if (write_error != 0) return fail(write_error);
    written = std::min(size, units_per_write);
    utf8_.convert({reinterpret_cast<const char16_t*>(units), written}, log);
    return true;
  }

 private:
  static bool fail(DWORD error) {
    SetLastError(error);
    return false;
  }

  Utf16ToUtf8 utf8_;  // a pair split between two writes is joined
};

}  // namespace tormal

#endif  // TORMAL_TESTS_FAKE_CONSOLE_WIN32_H_
