// The POSIX standard streams over any file descriptor, so that tests can
// hand them the pipes and sockets that make the operating system's edge
// cases happen: non-blocking descriptors, full pipes, interrupted calls,
// writes taken in part.

#ifndef TORMAL_PLATFORM_STD_STREAMS_POSIX_H_
#define TORMAL_PLATFORM_STD_STREAMS_POSIX_H_

#include <memory>

#include "io/byte_stream.h"

namespace tormal {

std::unique_ptr<ByteSource> fd_source(int fd);
std::unique_ptr<ByteSink> fd_sink(int fd);

// Whether fd takes a write now. Where it cannot tell, the write itself
// finds out. Async-signal-safe.
bool takes_writes_now(int fd);

// Waits until fd is ready for events (POLLIN, POLLOUT), whatever signal
// comes meanwhile, with the interrupt let through for the wait even where
// it is held off: a wait may never end, and Ctrl+C ends it. Async-signal-
// safe.
void wait_until_ready(int fd, short events);

}  // namespace tormal

#endif  // TORMAL_PLATFORM_STD_STREAMS_POSIX_H_
