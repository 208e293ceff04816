// The calls that the game makes to a Windows console, behind an interface,
// so that tests can stand in for consoles that Wine never shows: one that
// refuses escape sequences, sends Ctrl+Z, cancels a read or takes a write
// only in part.

#ifndef TORMAL_PLATFORM_WINCON_CALLS_WIN32_H_
#define TORMAL_PLATFORM_WINCON_CALLS_WIN32_H_

#include <windows.h>

namespace tormal {

class ConsoleCalls {
 public:
  virtual ~ConsoleCalls() = default;
  // Each returns false when the call fails, with GetLastError() saying why.
  virtual bool get_mode(HANDLE console, DWORD& mode) = 0;
  virtual bool set_mode(HANDLE console, DWORD mode) = 0;
  virtual bool get_attributes(HANDLE console, WORD& attributes) = 0;
  virtual bool set_attributes(HANDLE console, WORD attributes) = 0;
  virtual bool read(HANDLE console, wchar_t* units, DWORD size,
                    DWORD& read) = 0;
  virtual bool write(HANDLE console, const wchar_t* units, DWORD size,
                     DWORD& written) = 0;
  virtual bool get_cursor(HANDLE console, COORD& at) = 0;
  // Blanks cells, with attributes, from and after from, and puts the
  // cursor there.
  virtual bool erase(HANDLE console, COORD from, DWORD cells,
                     WORD attributes) = 0;
  // How many processes share the process's console.
  virtual bool process_count(DWORD& count) = 0;
  // Drops what was typed and not yet read.
  virtual bool flush_input(HANDLE console) = 0;
};

// The system's console functions.
ConsoleCalls& system_console_calls();

}  // namespace tormal

#endif  // TORMAL_PLATFORM_WINCON_CALLS_WIN32_H_
