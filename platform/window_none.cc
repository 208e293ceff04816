// No window closes with the game: on POSIX systems a terminal outlives the
// programs it runs, and the web page keeps its last screen.

#include "platform/window.h"

namespace tormal {

void wait_before_window_closes(std::string_view /*text*/) {}

}  // namespace tormal
