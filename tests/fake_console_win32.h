// A Windows console played by a test: modes that it accepts or refuses,
// escape sequences that it acts on or shows, reads from a script, and
// writes that it may take only in part. What is written to it, and every
// change of colour, is kept as one log.

#ifndef TORMAL_TESTS_FAKE_CONSOLE_WIN32_H_
#define TORMAL_TESTS_FAKE_CONSOLE_WIN32_H_

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <string>

#include "io/utf16.h"
#include "platform/wincon_calls_win32.h"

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

  // Whether ENABLE_VIRTUAL_TERMINAL_PROCESSING is granted, and whether the
  // console then does what the sequences say rather than show them.
  bool accepts_sequences = true;
  bool acts_on_sequences = true;
  DWORD units_per_write = 1u << 30;  // what one write takes at most
  DWORD write_error = 0;             // when not 0, every write fails so
  std::map<HANDLE, DWORD> modes = {{kFakeInput, 0}, {kFakeOutput, 0}};
  WORD attributes = 0x0007;
  std::deque<Read> reads;  // when none are left, a read fails
  // How many of the first reads were typed before the input is flushed,
  // which drops them.
  std::size_t typed_ahead = 0;
  // UTF-8 text, <xxxx> for each change of attributes, and <erase n> when
  // n cells are blanked.
  std::string log;
  int write_calls = 0;
  SHORT cursor = 0;     // on one endless row: each unit shown moves it
  DWORD processes = 2;  // on the console; 0 when the call fails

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
    const std::u16string_view taken(reinterpret_cast<const char16_t*>(units),
                                    written);
    utf8_.convert(taken, log);
    move_cursor(taken);
    return true;
  }
  bool get_cursor(HANDLE console, COORD& at) override {
    if (console != kFakeOutput) return fail(ERROR_INVALID_HANDLE);
    at = {cursor, 0};
    return true;
  }
  bool erase(HANDLE console, COORD from, DWORD cells, WORD) override {
    if (console != kFakeOutput) return fail(ERROR_INVALID_HANDLE);
    log += "<erase " + std::to_string(cells) + ">";
    cursor = from.X;
    return true;
  }
  bool process_count(DWORD& count) override {
    count = processes;
    return processes != 0 || fail(ERROR_INVALID_HANDLE);
  }
  bool flush_input(HANDLE console) override {
    if (console != kFakeInput) return fail(ERROR_INVALID_HANDLE);
    const std::size_t dropped = std::min(typed_ahead, reads.size());
    reads.erase(reads.begin(), reads.begin() + dropped);
    typed_ahead = 0;
    return true;
  }

 private:
  static bool fail(DWORD error) {
    SetLastError(error);
    return false;
  }

  // A console that acts on sequences shows nothing from ESC up to the 'm'
  // that ends an SGR sequence.
  void move_cursor(std::u16string_view taken) {
    const bool acting =
        acts_on_sequences &&
        (modes[kFakeOutput] & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
    for (const char16_t unit : taken) {
      if (acting && unit == 0x1B) {
        in_sequence_ = true;
      } else if (in_sequence_) {
        in_sequence_ = unit != u'm';
      } else {
        ++cursor;
      }
    }
  }

  Utf16ToUtf8 utf8_;  // a pair split between two writes is joined
  bool in_sequence_ = false;
};

}  // namespace tormal

#endif  // TORMAL_TESTS_FAKE_CONSOLE_WIN32_H_
