// A terminal over in-memory streams, for tests: the input is given up
// front, the output is read back as bytes.

#ifndef TORMAL_TESTS_FAKE_TERMINAL_H_
#define TORMAL_TESTS_FAKE_TERMINAL_H_

#include <cstddef>
#include <limits>
#include <sstream>
#include <string>

#include "console/terminal.h"
#include "tests/memory_stream.h"
#include "tests/texts.h"

namespace tormal {

class FakeTerminal {
 public:
  explicit FakeTerminal(
      std::string input,
      std::size_t max_piece = std::numeric_limits<std::size_t>::max())
      : in_(std::move(input)),
        source_(in_, max_piece),
        sink_(out_),
        terminal(source_, sink_) {}

  // Everything written so far, flushed.
  std::string output() {
    terminal.flush();
    return out_.str();
  }
  int writes() const { return sink_.writes(); }

 private:
  std::istringstream in_;
  std::ostringstream out_;
  StreamSource source_;
  StreamSink sink_;

 public:
  Terminal terminal;
};

// A terminal whose every write fails, as on /dev/full.
class FullTerminal {
 public:
  explicit FullTerminal(std::string input)
      : in_(std::move(input)), source_(in_), terminal(source_, sink_) {}

 private:
  class FullDevice final : public ByteSink {
   public:
    void write_all(std::string_view) override {
      throw OutputError(OutputFailure::kNoSpace, "No space left on device");
    }
  };

  std::istringstream in_;
  StreamSource source_;
  FullDevice sink_;

 public:
  Terminal terminal;
};

}  // namespace tormal

#endif  // TORMAL_TESTS_FAKE_TERMINAL_H_
