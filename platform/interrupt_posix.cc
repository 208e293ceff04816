// The interrupt guard on POSIX systems: a SIGINT handler.

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <string_view>

#include "platform/interrupt.h"

namespace tormal {

namespace {

// Set once, before the handler is installed; only the handler reads it.
std::string_view interrupt_text;

// Only async-signal-safe calls here. The interrupt stays blocked while the
// handler runs, so a second Ctrl+C cannot write the message again.
void on_interrupt(int /*signal*/) {
  const char* data = interrupt_text.data();
  std::size_t left = interrupt_text.size();
  while (left > 0) {
    const ssize_t n = write(STDOUT_FILENO, data, left);
    if (n > 0) {
      data += n;
      left -= static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;  // nowhere left to say it; end all the same
    }
  }
  _exit(0);
}

sigset_t interrupt_set() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  return set;
}

}  // namespace

void install_interrupt_guard(std::string_view last_words) {
  interrupt_text = last_words;
  struct sigaction action {};
  action.sa_handler = on_interrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  // A parent may have handed the interrupt over blocked.
  const sigset_t set = interrupt_set();
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

void hold_interrupts() {
  const sigset_t set = interrupt_set();
  sigprocmask(SIG_BLOCK, &set, nullptr);
}

}  // namespace tormal
