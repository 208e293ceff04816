/*
 * Checks the coloured texts and the question loop of get_valid_input by comparing the whole
 * output, byte for byte, with what is expected. Fixed input goes through a FakeTerminal, and a
 * table of cases settles which lines count as numbers. WatchedInput instead records what had been
 * written at the moment of each read, since the final output cannot show the order of writes and
 * reads.
 */
#include "console/console.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "console/terminal.h"
#include "tests/fake_terminal.h"
#include "tests/memory_stream.h"
#include "tests/texts.h"

namespace tormal {
namespace {

TEST(FramingTest, GreenOnBlackThenReset) {
  EXPECT_EQ(framed_prompt("Вопрос: "), "\x1b[32;40mВопрос: \x1b[0m");
  EXPECT_EQ(framed_message("Текст."), "\x1b[32;40mТекст.\x1b[0m\n");
}

TEST(ClearScreenTest, WritesFiftyOneLineFeeds) {
  FakeTerminal fake("");
  clear_screen(fake.terminal);
  EXPECT_EQ(fake.output(), std::string(51, '\n'));
}

// The second block must open with its own colour code, because the first call has already reset
// the colours.
TEST(PrintGameStateTest, OneColouredBlockThenAnEmptyLine) {
  FakeTerminal fake("");
  print_game_state(fake.terminal, 9, 0);
  print_game_state(fake.terminal, 1, 21);
  EXPECT_EQ(fake.output(), state(9, 0) + state(1, 21));
}

// The lower bound is 1 in every case, so a case gives only the upper one.
struct PromptCase {
  std::string input;
  int max_val;
  int value;
  std::string messages;  // written before the value is accepted
};

class GetValidInputTest : public testing::TestWithParam<PromptCase> {};

TEST_P(GetValidInputTest, AcceptsOnlyWholeNumbersInRange) {
  const PromptCase& c = GetParam();
  FakeTerminal fake(c.input);
  EXPECT_EQ(get_valid_input(fake.terminal, "", 1, c.max_val), c.value);
  EXPECT_EQ(fake.output(), c.messages);
}

// The 30-digit inputs do not fit in 64 bits, yet with either sign they must draw the range
// message, not kNotANumber. The case with \xFF passes its length, 7, because a literal taken as a
// C string would end at the \0 after the 1.
INSTANTIATE_TEST_SUITE_P(
    Answers, GetValidInputTest,
    testing::Values(
        PromptCase{"2\n", 2, 2, ""}, PromptCase{" 2 \n", 2, 2, ""},
        PromptCase{"+1\n", 2, 1, ""}, PromptCase{"01\n", 2, 1, ""},
        PromptCase{"1_0\n", 24, 10, ""}, PromptCase{"\xEF\xBC\x92\n", 2, 2, ""},
        PromptCase{"1\r\n", 2, 1, ""}, PromptCase{"24\n", 24, 24, ""},
        PromptCase{"\n   \n2\n", 2, 2, kNotANumber + kNotANumber},
        PromptCase{"0\n-1\n1\n", 2, 1,
                   range_message(1, 2) + range_message(1, 2)},
        PromptCase{"123456789012345678901234567890\n2\n", 2, 2,
                   range_message(1, 2)},
        PromptCase{"-123456789012345678901234567890\n2\n", 2, 2,
                   range_message(1, 2)},
        PromptCase{"25\n2\n", 24, 2, range_message(1, 24)},
        PromptCase{"2\n1\n", 1, 1, range_message(1, 1)},
        PromptCase{"- 1\n1 0\n1.0\n1e0\n0x1\n1__0\n_1\n1_\nдва\n2\n", 2, 2,
                   [] {
                     // One message for each of the nine lines before the accepted 2.
                     std::string m;
                     for (int i = 0; i < 9; ++i) m += kNotANumber;
                     return m;
                   }()},
        PromptCase{std::string("\xFF\n1\0\n2\n", 7), 2, 2,
                   kNotANumber + kNotANumber},
        // A line feed ends the line even inside an unfinished sequence.
        PromptCase{"\xE2\n2\n", 2, 2, kNotANumber},
        PromptCase{"1\xF0\x9F\x98\n1\n", 2, 1, kNotANumber}));

// Hands over a line at each read, as a terminal does, and takes down
// everything written before it.
class WatchedInput final : public ByteSource {
 public:
  // The stream is kept by reference and must outlive this source.
  WatchedInput(std::string input, const std::ostringstream& written)
      : input_(std::move(input)), written_(written) {}
  std::size_t read_some(char* buffer, std::size_t size) override {
    // Taken before any bytes are handed over, so seen[i] is the output as it stood when read i
    // began.
    seen.push_back(written_.str());
    // For "x\n2\n" the first read finds the line feed at 1 and takes 2 bytes; the second finds it
    // at 3 and takes 3 + 1 - 2 = 2. After that npos + 1 wraps to 0, and subtracting at_ gives a
    // huge number, so min() settles on the 0 bytes left.
    const std::size_t line = input_.find('\n', at_) + 1 - at_;
    const std::size_t n = std::min({size, line, input_.size() - at_});
    input_.copy(buffer, n, at_);
    at_ += n;
    return n;
  }
  std::vector<std::string> seen;

 private:
  std::string input_;
  std::size_t at_ = 0;
  const std::ostringstream& written_;
};

TEST(GetValidInputTest, AQuestionAskedAgainIsOnTheScreenBeforeTheNextRead) {
  std::ostringstream written;
  WatchedInput input("x\n2\n", written);
  StreamSink sink(written);
  Terminal terminal(input, sink);
  const std::string question = kWhichPile;
  EXPECT_EQ(get_valid_input(terminal, question, 1, 2), 2);
  // Ends the test when a read is missing, since seen[1] would then be out of bounds.
  ASSERT_GE(input.seen.size(), 2u);
  EXPECT_EQ(input.seen[0], question);
  EXPECT_EQ(input.seen[1], question + kNotANumber + question);
}

TEST(GetValidInputTest, EmptyPromptLeavesTheNextAnswerOnAFreshLine) {
  FakeTerminal fake("x\n3\n1\n");
  EXPECT_EQ(get_valid_input(fake.terminal, "", 1, 2), 1);
  EXPECT_EQ(fake.output(), kNotANumber + range_message(1, 2));
}

TEST(GetValidInputTest, NonEmptyPromptIsWrittenAgainAfterEachWrongAnswer) {
  FakeTerminal fake("x\n3\n2\n");
  const std::string question = kWhichPile;
  EXPECT_EQ(get_valid_input(fake.terminal, question, 1, 2), 2);
  EXPECT_EQ(fake.output(),
            question + kNotANumber + question + range_message(1, 2) + question);
}

// Each read_line() flushes once: first the prompt alone, then twice a message joined with the
// prompt that follows it.
TEST(GetValidInputTest, OneWritePerRead) {
  FakeTerminal fake("x\ny\n1\n");
  get_valid_input(fake.terminal, "Q: ", 1, 2);
  EXPECT_EQ(fake.writes(), 3);
}

// The repeated question is still written, because read_line() flushes before it finds that the
// input has ended.
TEST(GetValidInputTest, EndOfInputEndsTheQuestion) {
  FakeTerminal fake("x\n");
  EXPECT_THROW(get_valid_input(fake.terminal, "Q: ", 1, 2), EndOfInput);
  EXPECT_EQ(fake.output(), "Q: " + kNotANumber + "Q: ");
}

}  // namespace
}  // namespace tormal
