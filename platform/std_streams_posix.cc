// The standard streams on POSIX systems: file descriptors 0, 1 and 2.

#include "platform/std_streams_posix.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/std_streams.h"

namespace tormal {

bool takes_writes_now(int fd) {
  pollfd p{fd, POLLOUT, 0};
  return poll(&p, 1, 0) != 0;
}

// A descriptor that another program left non-blocking answers EAGAIN; wait
// until it is ready instead of spinning on it. A wait may last for ever (a
// pipe nobody reads, a terminal held by Ctrl+S), so the interrupt gets
// through while it lasts even where it is held off: Ctrl+C must end the
// game at every moment.
void wait_until_ready(int fd, short events) {
  sigset_t interrupt;
  sigemptyset(&interrupt);
  sigaddset(&interrupt, SIGINT);
  sigset_t before;
  sigprocmask(SIG_UNBLOCK, &interrupt, &before);
  pollfd p{fd, events, 0};
  while (poll(&p, 1, -1) < 0 && errno == EINTR) {
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
}

namespace {

bool would_block(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

class FdSource final : public ByteSource {
 public:
  explicit FdSource(int fd) : fd_(fd) {}

  std::size_t read_some(char* buffer, std::size_t size) override {
    for (;;) {
      const ssize_t n = read(fd_, buffer, size);
      if (n >= 0) return static_cast<std::size_t>(n);
      if (errno == EINTR) continue;
      if (!would_block(errno)) return 0;
      wait_until_ready(fd_, POLLIN);
    }
  }

 private:
  int fd_;
};

class FdSink final : public ByteSink {
 public:
  explicit FdSink(int fd) : fd_(fd) {}

  // Waits before a write the output cannot take, rather than in it: a
  // blocking write would hold the process where no interrupt held off can
  // reach it.
  void write_all(std::string_view bytes) override {
    while (!bytes.empty()) {
      if (!takes_writes_now(fd_)) wait_until_ready(fd_, POLLOUT);
      const ssize_t n = write(fd_, bytes.data(), bytes.size());
      if (n > 0) {
        bytes.remove_prefix(static_cast<std::size_t>(n));
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else if (n < 0 && would_block(errno)) {
        wait_until_ready(fd_, POLLOUT);
      } else if (n == 0) {
        throw OutputError(OutputFailure::kIoError, "nothing was written");
      } else {
        throw OutputError(failure_of_errno(errno), std::strerror(errno));
      }
    }
  }

 private:
  int fd_;
};

}  // namespace

std::unique_ptr<ByteSource> fd_source(int fd) {
  return std::make_unique<FdSource>(fd);
}

std::unique_ptr<ByteSink> fd_sink(int fd) {
  return std::make_unique<FdSink>(fd);
}

std::unique_ptr<ByteSource> standard_input() { return fd_source(STDIN_FILENO); }

std::unique_ptr<ByteSink> standard_output() { return fd_sink(STDOUT_FILENO); }

std::unique_ptr<ByteSink> standard_error() { return fd_sink(STDERR_FILENO); }

}  // namespace tormal
