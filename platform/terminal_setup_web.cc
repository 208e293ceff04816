// In a WebAssembly build there is nothing of the terminal to set up: Node's
// terminal keeps its own modes, and the web page's terminal is made for the
// game (web/page/).

#include "platform/terminal_setup.h"

namespace tormal {

void prepare_terminal() {}

void restore_terminal() {}

}  // namespace tormal
