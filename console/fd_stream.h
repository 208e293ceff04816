// Byte streams over POSIX file descriptors: standard input and output.

#ifndef TORMAL_CONSOLE_FD_STREAM_H_
#define TORMAL_CONSOLE_FD_STREAM_H_

#include "console/byte_stream.h"

namespace tormal {

class FdSource final : public ByteSource {
 public:
  explicit FdSource(int fd) : fd_(fd) {}
  // A read error counts as the end of input: nothing more can come.
  std::size_t read_some(char* buffer, std::size_t size) override;

 private:
  int fd_;
};

class FdSink final : public ByteSink {
 public:
  explicit FdSink(int fd) : fd_(fd) {}
  void write_all(std::string_view bytes) override;

 private:
  int fd_;
};

}  // namespace tormal

#endif  // TORMAL_CONSOLE_FD_STREAM_H_
