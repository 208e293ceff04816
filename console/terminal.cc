#include "console/terminal.h"

#include <cstring>

namespace tormal {

namespace {

// Large enough to take bulk input in few reads, small next to the rest of
// the process.
constexpr std::size_t kInputBlock = std::size_t{64} * 1024;

}  // namespace

Terminal::Terminal(ByteSource& in, ByteSink& out)
    : in_(in), out_(out), input_(new char[kInputBlock]) {}

void Terminal::write(std::string_view text) {
  // Most questions are asked again with an empty prompt.
  if (!text.empty()) output_.append(text);
}

void Terminal::flush() {
  if (output_.empty()) return;
  out_.write_all(output_);
  output_.clear();
}

bool Terminal::refill() {
  if (ended_) return false;
  begin_ = 0;
  end_ = in_.read_some(input_.get(), kInputBlock);
  ended_ = end_ == 0;
  return !ended_;
}

void Terminal::read_line(WholeNumberParser& parser) {
  flush();
  bool started = false;
  for (;;) {
    if (begin_ == end_ && !refill()) {
      if (started) return;
      throw EndOfInput();
    }
    started = true;
    const char* start = input_.get() + begin_;
    const std::size_t available = end_ - begin_;
    const void* newline = std::memchr(start, '\n', available);
    const std::size_t length = newline != nullptr
                                   ? static_cast<const char*>(newline) - start
                                   : available;
    parser.feed({start, length});
    if (newline != nullptr) {
      begin_ += length + 1;
      return;
    }
    begin_ = end_;
  }
}

}  // namespace tormal
