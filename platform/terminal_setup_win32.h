// The Windows console's set-up with the console calls passed in, so that
// tests can prepare consoles that accept or refuse what is asked of them.

#ifndef TORMAL_PLATFORM_TERMINAL_SETUP_WIN32_H_
#define TORMAL_PLATFORM_TERMINAL_SETUP_WIN32_H_

#include <windows.h>

#include <optional>

#include "platform/wincon_calls_win32.h"

namespace tormal {

// A console's usual colours, light grey on black, for when its own cannot
// be read.
inline constexpr WORD kPlainAttributes =
    FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE;

// What a console was like before the game changed it.
struct ConsoleFound {
  HANDLE input = nullptr;  // nullptr: not a console, left alone
  DWORD input_mode = 0;
  HANDLE output = nullptr;  // nullptr: not a console, left alone
  DWORD output_mode = 0;
  std::optional<WORD> attributes;  // the output's text attributes
};

// Asks the output for escape-sequence processing, and where that is
// refused (consoles before Windows 10, or in legacy mode) or granted but
// not done (Wine's console window), for plain processed output, which the
// colour fallback of the console sink then serves; asks the input for lines
// with echo, editing and Ctrl+C. Returns what it found, to be put back.
ConsoleFound prepare_console_with(ConsoleCalls& calls, HANDLE input,
                                  HANDLE output);

// Puts the modes and the text attributes back as they were found.
void restore_console_with(ConsoleCalls& calls, const ConsoleFound& was);

// The output's text attributes when the game prepared the console, while
// it is prepared: the colours that the fallback's reset returns to.
std::optional<WORD> attributes_found_at_start();

}  // namespace tormal

#endif  // TORMAL_PLATFORM_TERMINAL_SETUP_WIN32_H_
