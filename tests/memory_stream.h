// Byte streams over standard C++ streams, so that tests can drive the
// console with std::istringstream and std::ostringstream.

#ifndef TORMAL_TESTS_MEMORY_STREAM_H_
#define TORMAL_TESTS_MEMORY_STREAM_H_

#include <cstddef>
#include <istream>
#include <limits>
#include <ostream>

#include "io/byte_stream.h"

namespace tormal {

class StreamSource final : public ByteSource {
 public:
  // No read returns more than max_piece bytes, which lets a test split the
  // input at every awkward place.
  explicit StreamSource(
      std::istream& in,
      std::size_t max_piece = std::numeric_limits<std::size_t>::max())
      : in_(in), max_piece_(max_piece) {}
  std::size_t read_some(char* buffer, std::size_t size) override;

 private:
  std::istream& in_;
  std::size_t max_piece_;
};

class StreamSink final : public ByteSink {
 public:
  explicit StreamSink(std::ostream& out) : out_(out) {}
  // Each call is one write; tests count them.
  void write_all(std::string_view bytes) override;
  int writes() const { return writes_; }

 private:
  std::ostream& out_;
  int writes_ = 0;
};

}  // namespace tormal

#endif  // TORMAL_TESTS_MEMORY_STREAM_H_
