// Reads a session's output back as the player sees it, together with the
// lines the player typed, and says whether it keeps the game's promises:
// every text where it belongs, every position reached from the one before
// by one legal move of the side whose turn it was, the winner announced
// exactly when both piles are empty, and the end in order. It knows the
// game only from its texts as the tests spell them out (tests/texts.h), and
// judges the answers with the fuzzers' own reference decoder.

#ifndef TORMAL_FUZZ_TRANSCRIPT_READER_H_
#define TORMAL_FUZZ_TRANSCRIPT_READER_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tormal_fuzz {

// The player's input split as the game must split it: at each line feed,
// with a last line that has none counted too.
struct InputLines {
  explicit InputLines(std::string_view input);

  std::vector<std::string_view> lines;
  // Where each line starts in the input; one more entry, the input's end,
  // stands for the line after the last when the input ends with a line
  // feed or is empty: the answer that the end of input met.
  std::vector<std::size_t> starts;

  // The line a read at this input offset is for: the one in progress, or
  // the next one when the offset is at a line's start.
  std::size_t line_at(std::size_t offset) const;
};

// How the output ends.
enum class Ending {
  kFarewell,     // the player declined another game
  kInterrupted,  // the interrupt message where an answer was awaited
  kCut,          // the output stops short: a write failed
};

struct Reading {
  bool ok = false;
  std::string fault;  // what broke a promise, and where, when !ok
  Ending ending = Ending::kCut;
  // asked_at[j]: how many bytes of output were written when line j was
  // awaited, the question for it fully shown.
  std::vector<std::size_t> asked_at;
};

// may_end_interrupted: an interrupt or the end of input may end the run at
// any question. may_be_cut: the output may stop anywhere (a failed write).
Reading read_transcript(std::string_view output, const InputLines& input,
                        bool may_end_interrupted, bool may_be_cut);

}  // namespace tormal_fuzz

#endif  // TORMAL_FUZZ_TRANSCRIPT_READER_H_
