// The terminal's modes are left as they are on POSIX systems: the terminal
// driver already echoes, edits lines and turns Ctrl+C into SIGINT.

#include <signal.h>

#include "platform/terminal_setup.h"

namespace tormal {

void prepare_terminal() {
  // A closed pipe on standard output is an output failure like any other,
  // reported and ended with status 1, not a silent death by signal.
  signal(SIGPIPE, SIG_IGN);
}

void restore_terminal() {}

}  // namespace tormal
