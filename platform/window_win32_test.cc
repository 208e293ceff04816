// The window that closes with the game, on a stand-in console: when the
// game waits for Enter, and what ends the wait.

#include "platform/window_win32.h"

#include <gtest/gtest.h>

#include <string>

#include "io/wait_for_enter.h"
#include "platform/std_streams_win32.h"
#include "tests/fake_console_win32.h"
#include "tests/texts.h"

namespace tormal {
namespace {

// A handle that the stand-in console does not know: a pipe or a file.
const HANDLE kPipe = reinterpret_cast<HANDLE>(0x30);

TEST(WindowTest, ClosesWithTheGameOnlyWhenTheGameIsAloneOnItsConsole) {
  const struct {
    DWORD processes;  // 0: the call fails
    HANDLE input;
    HANDLE output;
    bool closes;
  } kCases[] = {
      {1, kFakeInput, kFakeOutput, true},  {2, kFakeInput, kFakeOutput, false},
      {3, kFakeInput, kFakeOutput, false}, {0, kFakeInput, kFakeOutput, false},
      {1, kPipe, kFakeOutput, false},      {1, kFakeInput, kPipe, false},
  };
  for (const auto& c : kCases) {
    FakeConsole console;
    console.processes = c.processes;
    EXPECT_EQ(window_closes_with_game(console, c.input, c.output), c.closes)
        << c.processes << " processes, input " << c.input << ", output "
        << c.output;
  }
}

// Each way the wait ends: the reads the console gives, after the text.
TEST(WindowTest, TheWaitEndsAtEnterAtTheEndOfInputOrWhenReadingFails) {
  using Read = FakeConsole::Read;
  const struct {
    const char* what;
    std::deque<Read> reads;
    std::size_t left;  // reads the wait leaves unread
  } kCases[] = {
      {"Enter", {{true, 0, u"\r\n"}, {true, 0, u"later\r\n"}}, 1},
      {"text, then Enter", {{true, 0, u"да"}, {true, 0, u"\r\n"}}, 0},
      {"Ctrl+Z", {{true, 0, u"\x1a\r\n"}, {true, 0, u"\r\n"}}, 1},
      // Ctrl+C cancels the read, and its handler ends the process: the
      // cancelled read alone does not end the wait.
      {"a cancelled read",
       {{false, ERROR_OPERATION_ABORTED, u""}, {true, 0, u"\r\n"}},
       0},
      {"a failed read",
       {{false, ERROR_INVALID_HANDLE, u""}, {true, 0, u"\r\n"}},
       1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    FakeConsole console;
    console.reads = c.reads;
    ConsoleSource in(console, kFakeInput);
    ConsoleSink out(console, kFakeOutput, console.attributes);
    wait_for_enter(in, out, kCloseWindow);
    EXPECT_EQ(console.reads.size(), c.left);
    EXPECT_EQ(console.log,
              std::string("<0002>") + WORDS_CLOSE_WINDOW + "<0007>\n");
  }
}

TEST(WindowTest, ALineTypedDuringTheGameDoesNotEndTheWait) {
  FakeConsole console;
  console.reads = {{true, 0, u"2\r\n"}, {true, 0, u"\r\n"}, {true, 0, u"x"}};
  console.typed_ahead = 1;
  ConsoleSource in(console, kFakeInput);
  ConsoleSink out(console, kFakeOutput, console.attributes);
  wait_for_new_enter(console, kFakeInput, in, out, kCloseWindow);
  EXPECT_EQ(console.reads.size(), 1u) << "the Enter typed after the text "
                                         "ends the wait, not the one before";
}

TEST(WindowTest, AFailedWriteEndsTheWaitUnread) {
  FakeConsole console;
  console.write_error = ERROR_INVALID_HANDLE;
  console.reads = {{true, 0, u"\r\n"}};
  ConsoleSource in(console, kFakeInput);
  ConsoleSink out(console, kFakeOutput, console.attributes);
  wait_for_enter(in, out, kCloseWindow);
  EXPECT_EQ(console.reads.size(), 1u);
}

}  // namespace
}  // namespace tormal
