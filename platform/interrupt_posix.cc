// The interrupt guard on POSIX systems: a SIGINT handler.

#include "platform/interrupt_posix.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <string_view>

#include "platform/interrupt.h"
#include "platform/std_streams_posix.h"

namespace tormal {

void write_last_words(int fd, std::string_view text) {
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    // An output that takes nothing (a pipe nobody reads, a terminal held
    // by Ctrl+S) may never take the words: while it is waited for, the
    // interrupt gets through, and its handler ends the process without
    // them. While the output takes them, the interrupt stays held, so that
    // they are said once and whole.
    if (!takes_writes_now(fd)) wait_until_ready(fd, POLLOUT);
    const ssize_t n = write(fd, data, left);
    if (n > 0) {
      data += n;
      left -= static_cast<std::size_t>(n);
    } else if (n < 0 &&
               (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) {
      continue;  // interrupted, or a non-blocking output full after all
    } else {
      return;  // nowhere left to say it; the process ends all the same
    }
  }
}

namespace {

// Set once, before the handler is installed; only the handler reads it.
std::string_view interrupt_text;
// Set as the run's last words begin: the handler's own, or the farewell's
// or the end of input's once interrupts are held. Found set, an interrupt
// has nothing to add and ends the process.
volatile std::sig_atomic_t saying_last_words = 0;

// Only async-signal-safe calls here. The interrupt stays blocked while the
// handler runs, and while the run says its last words in another way, but
// while those words wait for an output that takes nothing: another one then
// comes in, and ends the process without them.
void on_interrupt(int /*signal*/) {
  if (saying_last_words != 0) _exit(0);
  saying_last_words = 1;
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

// Blocked first, then marked: an interrupt that came between the two
// would otherwise end the process before the last words began.
void hold_interrupts() {
  const sigset_t set = interrupt_set();
  sigprocmask(SIG_BLOCK, &set, nullptr);
  saying_last_words = 1;
}

}  // namespace tormal
