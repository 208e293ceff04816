/*
 * Runs the console source and sink against a fake console, and the shared write loop against a
 * lambda, so that partial writes, cancelled reads and refused colours can be had at will. Each
 * console test scripts the fake first, then makes the source or sink, then checks the bytes read,
 * the fake's log or the error thrown. The mode has to be set before the sink is made, because
 * ConsoleSink asks for it in its constructor alone.
 */
#include "platform/std_streams_win32.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/fake_console_win32.h"
#include "tests/texts.h"

namespace tormal {
namespace {

// What the player reads after "ошибка записи в стандартный вывод: ".
TEST(OutputErrorTest, WindowsErrorsAreToldAsThePlayerReadsThem) {
  // Codes that errno_of turns into the same errno must be told in the same words.
  const struct {
    DWORD error;
    std::string told;
  } cases[] = {
      {ERROR_DISK_FULL, WORDS_NO_SPACE},
      {ERROR_HANDLE_DISK_FULL, WORDS_NO_SPACE},
      {ERROR_BROKEN_PIPE, WORDS_READER_GONE},
      {ERROR_NO_DATA, WORDS_READER_GONE},
      {ERROR_PIPE_NOT_CONNECTED, WORDS_READER_GONE},
      {ERROR_IO_DEVICE, WORDS_IO_ERROR},
      {ERROR_WRITE_FAULT, WORDS_IO_ERROR},
      {ERROR_CRC, WORDS_IO_ERROR},
      {ERROR_INVALID_HANDLE, WORDS_BAD_HANDLE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    const OutputError error = output_error(c.error);
    EXPECT_EQ(describe(error), c.told);
    EXPECT_STRNE(error.what(), "");  // the system's words, kept all the same
  }
  // Any other cause in the system's own words, with no line end of its own.
  const std::string other = describe(output_error(ERROR_ACCESS_DENIED));
  // ERROR_ACCESS_DENIED has no errno in errno_of, so the words come from the system and vary with
  // its language; just their shape can be checked.
  EXPECT_FALSE(other.empty());
  EXPECT_EQ(other.find_first_of("\r\n"), std::string::npos);
}

TEST(WriteEveryTest, WritesTheRestOfWhatWasTakenInPart) {
  std::string written;
  int calls = 0;
  const std::string line = pile_line(1, 17) + "\n";
  write_every(std::string_view(line),
              [&](const char* data, DWORD size, DWORD& taken) {
                ++calls;
                // At least one byte must be taken here, since write_every throws when a successful
                // call reports 0. A line of 10 bytes would go in four calls: 3, 3, 3 and 1.
                taken = std::min<DWORD>(size, 3);
                written.append(data, taken);
                return true;
              });
  EXPECT_EQ(written, line);
  EXPECT_GT(calls, 1);
}

// Everything the source hands on until the end of input, which must come.
std::string read_to_end(ConsoleSource& source) {
  std::string bytes;
  char buffer[7];
  // The bound turns a source that keeps handing on bytes into a failed test instead of an endless
  // one.
  for (int reads = 0; reads < 100; ++reads) {
    const std::size_t n = source.read_some(buffer, sizeof buffer);
    if (n == 0) return bytes;
    bytes.append(buffer, n);
  }
  ADD_FAILURE() << "the input never ended";
  return bytes;
}

TEST(ConsoleSourceTest, ReadsLinesUntilCtrlZAtTheStartOfALine) {
  using Read = FakeConsole::Read;
  struct Case {
    const char* name;
    std::vector<Read> reads;
    std::string bytes;
    std::size_t unread;  // the lines after the end, which must stay unread
  };
  // A read is its success, the error left for GetLastError() and its units. In the split case the
  // first read gives the 7 bytes of "два " while the decoder holds the high surrogate; the second
  // completes the pair and gives 6 more. The cancelled case goes through read_some's pause twice,
  // once for the abort and once for the empty success, so it takes about 100 ms.
  const std::vector<Case> cases = {
      {"Ctrl+Z and Enter at once",
       {{true, 0, u"\x1a\r\n"}, {true, 0, u"2\r\n"}},
       "",
       1},
      {"after a line",
       {{true, 0, u"2\r\n"}, {true, 0, u"\x1a\r\n"}, {true, 0, u"1\r\n"}},
       "2\r\n",
       1},
      {"Ctrl+Z inside a line is a character",
       {{true, 0, u"1\x1a\r\n"}},
       "1\x1a\r\n",
       0},
      {"Cyrillic and a pair split between reads",
       {{true, 0, u"два \xD83C"}, {true, 0, u"\xDF89\r\n"}},
       "два 🎉\r\n",
       0},
      {"a read cancelled by Ctrl+C is read again",
       {{false, ERROR_OPERATION_ABORTED, u""},
        {true, 0, u""},
        {true, 0, u"1\r\n"}},
       "1\r\n",
       0},
      {"a failed read ends the input",
       {{false, ERROR_INVALID_HANDLE, u""}, {true, 0, u"1\r\n"}},
       "",
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeConsole console;
    console.reads.assign(c.reads.begin(), c.reads.end());
    ConsoleSource source(console, kFakeInput);
    EXPECT_EQ(read_to_end(source), c.bytes);
    EXPECT_EQ(console.reads.size(), c.unread);
  }
}

// The reset stands before the newline, so the line end is already written in the plain colours.
constexpr char kFramed[] = "\x1b[32;40m🎉 ПОБЕДА!\x1b[0m\n";

TEST(ConsoleSinkTest, AConsoleThatInterpretsSequencesGetsThem) {
  FakeConsole console;
  console.modes[kFakeOutput] = ENABLE_VIRTUAL_TERMINAL_PROCESSING;
  ConsoleSink sink(console, kFakeOutput, 0x0007);
  sink.write_all(kFramed);
  EXPECT_EQ(console.log, kFramed);
  // A single call shows that the text was not cut at the sequences, as the fallback would cut it.
  EXPECT_EQ(console.write_calls, 1);
}

TEST(ConsoleSinkTest, OtherwiseTheColoursBecomeAttributes) {
  FakeConsole console;
  console.modes[kFakeOutput] = ENABLE_PROCESSED_OUTPUT;
  // Unlike the usual 0x0007, this value shows that the reset returns to the attributes passed in,
  // not to a constant.
  ConsoleSink sink(console, kFakeOutput, 0x001e);
  sink.write_all("Кучка\n");
  sink.write_all(kFramed);
  // The reset is cut after its escape character, so the splitter has to hold that back until the
  // next call brings the rest.
  sink.write_all("\x1b[32;40mВыберите: \x1b");
  sink.write_all("[0m");
  EXPECT_EQ(console.log,
            "Кучка\n<0002>🎉 ПОБЕДА!<001e>\n<0002>Выберите: <001e>");
  EXPECT_EQ(console.attributes, 0x001e);
}

TEST(ConsoleSinkTest, WritesTheRestOfWhatTheConsoleTookInPart) {
  for (const DWORD mode :
       {DWORD{ENABLE_VIRTUAL_TERMINAL_PROCESSING}, DWORD{0}}) {
    SCOPED_TRACE(mode);
    FakeConsole console;
    console.modes[kFakeOutput] = mode;
    // Both modes end in write_text, so each must go on after a short write.
    console.units_per_write = 3;
    ConsoleSink sink(console, kFakeOutput, 0x0007);
    const std::string victory = WORDS_VICTORY "\n";
    sink.write_all(victory);
    EXPECT_EQ(console.log, victory);
    EXPECT_GT(console.write_calls, 10);
  }
}

TEST(ConsoleSinkTest, AFailedWriteSaysWhy) {
  FakeConsole console;
  console.write_error = ERROR_NO_DATA;
  ConsoleSink sink(console, kFakeOutput, 0x0007);
  try {
    // The code goes from GetLastError() through output_error, where errno_of makes it EPIPE.
    sink.write_all("x");
    ADD_FAILURE() << "no error";
  } catch (const OutputError& error) {
    EXPECT_EQ(error.failure(), OutputFailure::kReaderGone);
  }
}

}  // namespace
}  // namespace tormal
