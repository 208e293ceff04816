// The wait for Enter on in-memory streams: what ends it, and that it reads
// no further than the line that does.

#include "io/wait_for_enter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "io/output_error.h"
#include "tests/memory_stream.h"
#include "tests/texts.h"

namespace tormal {
namespace {

TEST(WaitForEnterTest, EndsAtTheFirstLineEndOrTheEndOfInput) {
  const struct {
    const char* typed;
    const char* left;  // what the wait leaves unread
  } kCases[] = {
      {"\nlater\n", "later\n"},
      {"да\n\n", "\n"},
      {"", ""},
      {"no line end", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.typed);
    std::istringstream typed(c.typed);
    std::ostringstream shown;
    StreamSource in(typed, /*max_piece=*/1);
    StreamSink out(shown);
    wait_for_enter(in, out, kCloseWindow);
    EXPECT_EQ(shown.str(), kCloseWindow);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(typed), {}), c.left);
  }
}

class FailingSink final : public ByteSink {
 public:
  void write_all(std::string_view /*bytes*/) override {
    throw OutputError(OutputFailure::kIoError, "gone");
  }
};

TEST(WaitForEnterTest, AFailedWriteEndsTheWaitUnread) {
  std::istringstream typed("\n");
  StreamSource in(typed);
  FailingSink out;
  wait_for_enter(in, out, kCloseWindow);
  EXPECT_EQ(typed.tellg(), 0);
}

}  // namespace
}  // namespace tormal
