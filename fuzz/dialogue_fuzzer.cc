// Fuzzes whole sessions: the program's own entry (tormal::run, which main
// runs) plays from arbitrary bytes on in-memory streams with a seeded
// generator, and the transcript is read back as a player would
// (transcript_reader.h) to check every promise of the dialogue, as are the
// reads, the ways out and the status.
//
// Input layout: bytes 0-3 the deal's seed; byte 4 the largest piece a read
// hands over; byte 5 the read at which an interrupt arrives (0: none);
// byte 6 the write to standard output that fails (0: none), byte 7 how (even:
// the disk is full, odd: the reader has gone); the rest is standard input.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "console/terminal.h"
#include "fuzz/reference_answer.h"
#include "fuzz/transcript_reader.h"
#include "game/entry.h"
#include "game/random.h"
#include "io/byte_stream.h"
#include "io/output_error.h"
#include "tests/texts.h"

namespace {

using tormal_fuzz::Ending;
using tormal_fuzz::InputLines;

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "dialogue fault: %s\n", what.c_str());
  std::abort();
}

// The interrupt arriving: it ends the process where it comes, as the real
// guard does, so here it unwinds the run past the game.
struct Interrupt {};

// Whether the run has held interrupts off. The callback takes no context,
// as the real one, which sets the process's signal mask, needs none.
bool interrupts_held = false;
void hold_interrupts() { interrupts_held = true; }

// How often the run asked for the pause after the farewell, which must be
// once after a farewell and never otherwise.
int farewell_pauses = 0;
void after_farewell(std::string_view text) {
  if (text != tormal::kCloseWindowText) std::abort();
  ++farewell_pauses;
}

// Standard output: collects what is written, counts the writes, fails the
// chosen one and refuses any after it.
class Output final : public tormal::ByteSink {
 public:
  Output(int failing_write, tormal::OutputFailure how, std::size_t limit)
      : failing_write_(failing_write), how_(how), limit_(limit) {}

  void write_all(std::string_view bytes) override {
    if (failed_) fail("a write to standard output after one failed");
    if (++writes_ == failing_write_) {
      failed_ = true;
      throw tormal::OutputError(how_, "the fuzzer's failure");
    }
    text_.append(bytes);
    if (text_.size() > limit_) {
      fail("output beyond any the input can call for: " +
           std::to_string(text_.size()) + " bytes");
    }
  }

  const std::string& text() const { return text_; }
  bool failed() const { return failed_; }

 private:
  int failing_write_;
  tormal::OutputFailure how_;
  std::size_t limit_;
  int writes_ = 0;
  bool failed_ = false;
  std::string text_;
};

class Diagnostics final : public tormal::ByteSink {
 public:
  void write_all(std::string_view bytes) override { text_.append(bytes); }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// One read as the game made it: how much input it had taken before, and how
// much output stood written then.
struct Read {
  std::size_t input_taken;
  std::size_t output_written;
};

// Standard input: hands over the bytes in pieces no larger than max_piece,
// records each read, and brings the interrupt at the chosen one.
class Input final : public tormal::ByteSource {
 public:
  Input(std::string_view bytes, std::size_t max_piece, int interrupting_read,
        const Output& output)
      : bytes_(bytes),
        max_piece_(max_piece),
        interrupting_read_(interrupting_read),
        output_(output) {}

  std::size_t read_some(char* buffer, std::size_t size) override {
    if (interrupted_) fail("a read after the interrupt");
    if (output_.failed()) fail("a read after a write failed");
    if (interrupts_held) fail("a read with interrupts held off");
    if (size == 0) fail("a read for no bytes");
    if (ended_) fail("a read after the input ended");
    reads_.push_back({taken_, output_.text().size()});
    if (static_cast<int>(reads_.size()) == interrupting_read_) {
      interrupted_ = true;
      throw Interrupt{};
    }
    const std::size_t left = bytes_.size() - taken_;
    const std::size_t piece = std::min({size, max_piece_, left});
    bytes_.copy(buffer, piece, taken_);
    taken_ += piece;
    ended_ = piece == 0;
    return piece;
  }

  const std::vector<Read>& reads() const { return reads_; }
  bool interrupted() const { return interrupted_; }

 private:
  std::string_view bytes_;
  std::size_t max_piece_;
  int interrupting_read_;
  const Output& output_;
  std::size_t taken_ = 0;
  bool ended_ = false;
  bool interrupted_ = false;
  std::vector<Read> reads_;
};

// Output is valid UTF-8 and every escape sequence is one of the two colour
// sequences the game writes.
void check_bytes(std::string_view output) {
  if (!tormal_fuzz::is_utf8(output)) fail("output that is not UTF-8");
  for (std::size_t at = output.find('\x1b'); at != std::string_view::npos;
       at = output.find('\x1b', at + 1)) {
    const std::string_view rest = output.substr(at);
    if (!rest.starts_with("\x1b[32;40m") && !rest.starts_with("\x1b[0m")) {
      fail("an escape sequence other than the game's two colours at byte " +
           std::to_string(at));
    }
  }
}

// Every read waits for the answer to a question already on the screen:
// all output before it was written out, and none after the question.
void check_reads(const std::vector<Read>& reads, const InputLines& lines,
                 const std::vector<std::size_t>& asked_at) {
  for (const Read& read : reads) {
    const std::size_t line = lines.line_at(read.input_taken);
    if (line >= asked_at.size()) {
      fail("a read for line " + std::to_string(line) +
           ", which no question awaited");
    }
    if (read.output_written != asked_at[line]) {
      fail("a read for line " + std::to_string(line) + " with " +
           std::to_string(read.output_written) +
           " bytes of output written, where its question ends at byte " +
           std::to_string(asked_at[line]));
    }
  }
}

std::string reason_of(tormal::OutputFailure how) {
  return how == tormal::OutputFailure::kNoSpace ? WORDS_NO_SPACE
                                                : WORDS_READER_GONE;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size < 8) return 0;
  const std::uint32_t seed = data[0] | data[1] << 8 | data[2] << 16 |
                             static_cast<std::uint32_t>(data[3]) << 24;
  const std::size_t max_piece =
      data[4] < 128 ? data[4] % 8 + 1 : std::numeric_limits<std::size_t>::max();
  const int interrupting_read = data[5];
  const int failing_write = data[6];
  const auto how = data[7] % 2 == 0 ? tormal::OutputFailure::kNoSpace
                                    : tormal::OutputFailure::kReaderGone;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 8),
                               size - 8);
  const InputLines lines(bytes);

  // No answer calls for more than a new game's opening and a few messages;
  // more than this means output that no input asked for.
  const std::size_t limit = 4096 * (lines.lines.size() + 2);
  interrupts_held = false;
  farewell_pauses = 0;
  Output output(failing_write, how, limit);
  Diagnostics diagnostics;
  Input input(bytes, max_piece, interrupting_read, output);
  tormal::Terminal terminal(input, output);
  tormal::Random random(seed);

  int status = -1;
  std::string last_words;
  try {
    status = tormal::run(terminal, random, diagnostics, hold_interrupts,
                         after_farewell);
  } catch (const Interrupt&) {
    // The guard's last words go straight to standard output; the process
    // ends with status 0.
    status = 0;
    last_words = tormal::kInterrupted;
  }
  if (input.interrupted() && status != 0) fail("the interrupt was lost");
  if (input.reads().size() > bytes.size() + 1) {
    fail(std::to_string(input.reads().size()) + " reads for " +
         std::to_string(bytes.size()) + " bytes of input");
  }

  check_bytes(output.text());
  const tormal_fuzz::Reading reading = tormal_fuzz::read_transcript(
      output.text() + last_words, lines, input.interrupted(), output.failed());
  if (!reading.ok) fail(reading.fault);
  check_reads(input.reads(), lines, reading.asked_at);

  if (output.failed()) {
    if (status != 1)
      fail("a failed write ended with status " + std::to_string(status));
    if (diagnostics.text() != tormal::write_failed(reason_of(how))) {
      fail("a failed write reported as \"" + diagnostics.text() + "\"");
    }
    if (farewell_pauses != 0) fail("a pause after a failed write");
    return 0;
  }
  if (status != 0) fail("status " + std::to_string(status));
  if (!diagnostics.text().empty()) {
    fail("standard error: \"" + diagnostics.text() + "\"");
  }
  if (reading.ending == Ending::kCut) fail("output cut short");
  if (farewell_pauses != (reading.ending == Ending::kFarewell ? 1 : 0)) {
    fail(std::to_string(farewell_pauses) + " pauses after a run that ended " +
         (reading.ending == Ending::kFarewell ? "with" : "without") +
         " the farewell");
  }
  return 0;
}
