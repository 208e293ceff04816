// The interrupt guard on POSIX systems: a SIGINT handler.

#include "platform/interrupt_posix.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <string_view>

#include "platform/interrupt.h"
#include "platform/std_streams_posix.h"

namespace tormal {

void write_last_words(int fd, std::string_view text) {
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t n = write(fd, data, left);
    if (n > 0) {
      data += n;
      left -= static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      wait_until_ready(fd, POLLOUT);  // a non-blocking output, full for now
    } else {
      return;  // nowhere left to say it; the process ends all the same
    }
  }
}

namespace {

// Set once, before the handler is installed; only the handler reads it.
std::string_view interrupt_text;

// Only async-signal-safe calls here. The interrupt stays blocked while the
// handler runs, so a second Ctrl+C cannot write the message again.
void on_interrupt(int /*signal*/) {
  write_last_words(STDOUT_FILENO, interrupt_text);
  _exit(0);
}

}  // namespace

sigset_t interrupt_set() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  return set;
}

void handle_interrupts_with(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  const sigset_t set = interrupt_set();
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

void install_interrupt_guard(std::string_view last_words) {
  interrupt_text = last_words;
  handle_interrupts_with(on_interrupt);
}

void hold_interrupts() {
  const sigset_t set = interrupt_set();
  sigprocmask(SIG_BLOCK, &set, nullptr);
}

}  // namespace tormal
