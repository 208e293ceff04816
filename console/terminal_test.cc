/*
 * Checks how Terminal gathers output and splits input into lines: pending text goes out in one
 * write before a read, lines survive any split between reads, and the end of input is final.
 * Answers are read through a WholeNumberParser, so a line is judged by the number it yields.
 */
#include "console/terminal.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/fake_terminal.h"

namespace tormal {
namespace {

// A new parser for each line keeps one answer apart from the next; nullopt means that the line was
// not a whole number.
std::optional<std::int64_t> next_answer(Terminal& terminal) {
  WholeNumberParser parser;
  terminal.read_line(parser);
  return parser.finish();
}

TEST(TerminalTest, WritesEverythingPendingInOneWriteBeforeReading) {
  FakeTerminal fake("1\n2\n");
  fake.terminal.write("first ");
  fake.terminal.write("question: ");
  EXPECT_EQ(fake.writes(), 0);
  EXPECT_EQ(next_answer(fake.terminal), 1);
  EXPECT_EQ(fake.writes(), 1);
  fake.terminal.write("second: ");
  EXPECT_EQ(next_answer(fake.terminal), 2);
  EXPECT_EQ(fake.writes(), 2);
  EXPECT_EQ(fake.output(), "first question: second: ");
}

TEST(TerminalTest, ConstantsKeepTheirPlaceAmongOtherOutput) {
  // A constant waits uncopied only while nothing else does; whatever comes
  // around it, the output keeps its order and goes in one write.
  static constexpr std::string_view kA = "A";
  static constexpr std::string_view kB = "B";
  // In the fourth case B finds A still waiting, so it goes through write(), which first moves A
  // into the buffer. In the last, the empty write returns early and leaves A waiting for B to do
  // the same.
  const struct {
    std::vector<std::pair<bool, std::string_view>> writes;  // constant?
    std::string output;
  } cases[] = {
      {{{true, kA}}, "A"},
      {{{true, kA}, {false, "x"}}, "Ax"},
      {{{false, "x"}, {true, kA}}, "xA"},
      {{{true, kA}, {true, kB}, {false, "x"}}, "ABx"},
      {{{true, kA}, {false, ""}, {true, kB}}, "AB"},
  };
  for (const auto& c : cases) {
    FakeTerminal fake("1\n");
    for (const auto& [constant, text] : c.writes) {
      if (constant) {
        fake.terminal.write_constant(text);
      } else {
        fake.terminal.write(text);
      }
    }
    EXPECT_EQ(next_answer(fake.terminal), 1);
    EXPECT_EQ(fake.writes(), 1);
    EXPECT_EQ(fake.output(), c.output);
  }
}

TEST(TerminalTest, LinesSplitAcrossReadsArriveWhole) {
  // Pieces of 1 and 2 bytes cut the three-byte digit \xEF\xBC\x92 apart; a piece of 7 ends exactly
  // on the second line feed.
  for (std::size_t piece : {1, 2, 3, 7}) {
    FakeTerminal fake("12\n\xEF\xBC\x92\n  3  \n", piece);
    EXPECT_EQ(next_answer(fake.terminal), 12) << piece;
    EXPECT_EQ(next_answer(fake.terminal), 2) << piece;
    EXPECT_EQ(next_answer(fake.terminal), 3) << piece;
  }
}

TEST(TerminalTest, LastLineWithoutLineFeedCountsThenInputEnds) {
  FakeTerminal fake("\n5");
  EXPECT_EQ(next_answer(fake.terminal), std::nullopt);  // the empty line
  EXPECT_EQ(next_answer(fake.terminal), 5);
  WholeNumberParser parser;
  EXPECT_THROW(fake.terminal.read_line(parser), EndOfInput);
}

TEST(TerminalTest, EmptyInputEndsAtOnceAfterFlushing) {
  FakeTerminal fake("");
  fake.terminal.write("question: ");
  WholeNumberParser parser;
  EXPECT_THROW(fake.terminal.read_line(parser), EndOfInput);
  EXPECT_EQ(fake.output(), "question: ");
}

// A terminal answers a read with 0 when Ctrl+D is typed and may give more
// input afterwards; the program has seen the end by then.
class EndThenMore final : public ByteSource {
 public:
  std::size_t read_some(char* buffer, std::size_t /*size*/) override {
    // Only the first read reports the end; each later one would give another 1 and no line feed.
    if (reads_++ == 0) return 0;
    buffer[0] = '1';
    return 1;
  }

 private:
  int reads_ = 0;
};

// If the second call read again, it would be fed 1s without end, so a mistake here shows as a
// hang.
TEST(TerminalTest, InputStaysEndedOnceItHasEnded) {
  EndThenMore source;
  std::ostringstream out;
  StreamSink sink(out);
  Terminal terminal(source, sink);
  WholeNumberParser parser;
  EXPECT_THROW(terminal.read_line(parser), EndOfInput);
  EXPECT_THROW(terminal.read_line(parser), EndOfInput);
}

// Input is ready, so the error can only come from the flush that read_line() starts with.
TEST(TerminalTest, FailedWriteIsReportedBeforeAnyRead) {
  FullTerminal full("1\n");
  full.terminal.write("question: ");
  WholeNumberParser parser;
  EXPECT_THROW(full.terminal.read_line(parser), OutputError);
}

}  // namespace
}  // namespace tormal
