// What happens to the game's console window once the game has said
// farewell. A window that Windows opened for the game alone (a double-click
// in Explorer, a Start-menu shortcut) closes the moment the game ends, so
// the game first waits there for Enter. Each platform has its own file
// behind this header: window_win32.cc, and window_none.cc where no window
// closes with the game.

#ifndef TORMAL_PLATFORM_WINDOW_H_
#define TORMAL_PLATFORM_WINDOW_H_

#include <string_view>

namespace tormal {

// Called once, after the farewell has been written. When the window closes
// with the game, writes text and waits for Enter; Ctrl+C, the end of input,
// a read that fails or closing the window end the wait at once, with
// nothing more written. Otherwise does nothing.
void wait_before_window_closes(std::string_view text);

}  // namespace tormal

#endif  // TORMAL_PLATFORM_WINDOW_H_
