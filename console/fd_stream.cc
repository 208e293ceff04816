/*
 * Moves bytes through POSIX descriptors, retrying calls that a signal interrupted and sleeping in
 * poll() while a descriptor is not ready. Other failures end the input when reading but throw when
 * writing.
 */
#include "console/fd_stream.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace tormal {

namespace {

// A descriptor that another program left non-blocking answers EAGAIN; wait
// until it is ready instead of spinning on it.
void wait_until_ready(int fd, short events) {
  pollfd p{fd, events, 0};
  // A failure other than EINTR also ends the wait; the caller then repeats its read or write and
  // meets the error there.
  while (poll(&p, 1, -1) < 0 && errno == EINTR) {
  }
}

bool would_block(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

}  // namespace

std::size_t FdSource::read_some(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t n = read(fd_, buffer, size);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno == EINTR) continue;
    if (!would_block(errno)) return 0;
    wait_until_ready(fd_, POLLIN);
  }
}

void FdSink::write_all(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && would_block(errno)) {
      wait_until_ready(fd_, POLLOUT);
    } else {
      // A write of 0 sets no errno, hence the fixed text.
      throw OutputError(n < 0 ? std::strerror(errno) : "nothing written");
    }
  }
}

}  // namespace tormal
