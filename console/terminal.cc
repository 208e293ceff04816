#include "console/terminal.h"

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
  if (text.empty()) return;
  if (!constant_.empty()) {
    output_.append(constant_);
    constant_ = {};
  }
  output_.append(text);
}

void Terminal::write_constant(std::string_view text) {
  if (output_.empty() && constant_.empty()) {
    constant_ = text;
  } else {
    write(text);
  }
}

void Terminal::flush() {
  if (!constant_.empty()) {
    out_.write_all(constant_);
    constant_ = {};
  } else if (!output_.empty()) {
    out_.write_all(output_);
    output_.clear();
  }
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
    const std::size_t available = end_ - begin_;
    const std::size_t taken = parser.feed({input_.get() + begin_, available});
    if (taken < available) {
      begin_ += taken + 1;  // and the line feed
      return;
    }
    begin_ = end_;
  }
}

}  // namespace tormal
