/*
 * Runs lists of writes through a splitter and compares the pieces, spelled out as one string, with
 * the expected ones. The separators in that string show which write released a piece, so the cases
 * pin down what is held back as well as what is found.
 */
#include "io/colour_split.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/texts.h"

namespace tormal {
namespace {

// The pieces of each write in turn, the colours as <G> and <R> and each
// piece of text in brackets, the writes separated by |.
std::string pieces_of(const std::vector<std::string>& writes) {
  // One splitter serves all the writes, since the bytes it holds back must reach the next one.
  ColourSplitter splitter;
  std::string shown;
  for (std::size_t i = 0; i < writes.size(); ++i) {
    if (i > 0) shown += '|';
    for (const OutputPiece& piece : splitter.split(writes[i])) {
      switch (piece.kind) {
        case OutputPiece::Kind::kGreenOnBlack:
          shown += "<G>";
          break;
        case OutputPiece::Kind::kReset:
          shown += "<R>";
          break;
        case OutputPiece::Kind::kText:
          shown.append("[").append(piece.text).append("]");
          break;
      }
    }
  }
  return shown;
}

struct Case {
  const char* name;
  std::vector<std::string> writes;
  std::string pieces;
};

TEST(ColourSplitterTest, PicksOutTheTwoSequences) {
  // In the cut that comes to nothing, the first write holds back ESC [ 3; with "1m" added it can
  // become neither sequence, so the whole of ESC [ 31m comes out as text in the second write.
  const std::vector<Case> cases = {
      {"no sequence", {"Кучка 1\n"}, "[Кучка 1\n]"},
      {"a framed message",
       {kGreen + std::string(WORDS_INTERRUPTED) + kReset + "\n"},
       "<G>[" WORDS_INTERRUPTED "]<R>[\n]"},
      {"sequences only", {"\x1b[0m\x1b[32;40m"}, "<R><G>"},
      {"a sequence cut between two writes",
       {"a\x1b[32", ";40mb"},
       "[a]|<G>[b]"},
      {"cut right after ESC", {"a\x1b", "[0m"}, "[a]|<R>"},
      {"a cut that comes to nothing", {"a\x1b[3", "1m"}, "[a]|[\x1b[31m]"},
      {"a lone ESC",
       {"a\x1b"
        "b"},
       "[a\x1b"
       "b]"},
      {"other sequences are text", {"\x1b[1m!\x1b[32m"}, "[\x1b[1m!\x1b[32m]"},
      {"an empty write", {"", "x"}, "|[x]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pieces_of(c.writes), c.pieces);
  }
}

}  // namespace
}  // namespace tormal
