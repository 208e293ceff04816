/*
 * Lets the console read and write standard C++ streams, capping the size of each read and turning
 * a failed write into an OutputError.
 */
#include "tests/memory_stream.h"

#include <algorithm>
#include <string>

namespace tormal {

std::size_t StreamSource::read_some(char* buffer, std::size_t size) {
  const auto wanted = static_cast<std::streamsize>(std::min(size, max_piece_));
  // Reading the buffer directly leaves the stream's state flags untouched; at end of input the
  // result is 0.
  return static_cast<std::size_t>(in_.rdbuf()->sgetn(buffer, wanted));
}

void StreamSink::write_all(std::string_view bytes) {
  // Counted before writing, so a call that throws counts too.
  ++writes_;
  out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out_)
    throw OutputError(OutputFailure::kOther, "the output stream failed");
}

}  // namespace tormal
