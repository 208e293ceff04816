// Where the terminal's bytes come from and go to: the standard streams in
// the program, in-memory streams in tests.

#ifndef TORMAL_IO_BYTE_STREAM_H_
#define TORMAL_IO_BYTE_STREAM_H_

#include <cstddef>
#include <string_view>

#include "io/output_error.h"

namespace tormal {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads at least one byte into buffer, at most size, waiting for them if
  // need be; 0 means the input has ended.
  virtual std::size_t read_some(char* buffer, std::size_t size) = 0;
};

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Writes all of bytes or throws OutputError.
  virtual void write_all(std::string_view bytes) = 0;
};

}  // namespace tormal

#endif  // TORMAL_IO_BYTE_STREAM_H_
