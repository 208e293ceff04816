// The Windows console window that closes with the game: how the game tells
// it is the only process on its console, and the wait, with the console
// and the streams passed in so that tests can stand in for them.

#ifndef TORMAL_PLATFORM_WINDOW_WIN32_H_
#define TORMAL_PLATFORM_WINDOW_WIN32_H_

#include <string_view>

#include "io/byte_stream.h"
#include "platform/wincon_calls_win32.h"

namespace tormal {

// Whether the game reads and writes its console window (input and output
// are both consoles) and is the only process on it, so that the window
// closes when the game ends. From cmd, PowerShell or a shell in Windows
// Terminal the shell is on it too; through a pipe or a file the window
// shows nothing of the game's; with no console at all, or when the system
// cannot say, the answer is no.
bool window_closes_with_game(ConsoleCalls& calls, HANDLE input, HANDLE output);

// Drops what was typed during the game, then waits for Enter: a line typed
// ahead of a question that never came must not close the window before
// the farewell has been read.
void wait_for_new_enter(ConsoleCalls& calls, HANDLE input, ByteSource& in,
                        ByteSink& out, std::string_view text);

}  // namespace tormal

#endif  // TORMAL_PLATFORM_WINDOW_WIN32_H_
