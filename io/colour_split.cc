/*
 * Cuts console output at each ESC that starts one of the two colour sequences. The pieces are
 * views into data_, so data_ is rebuilt only when a call begins, which ends the life of the
 * earlier pieces. Only held_ carries bytes from one call to the next.
 */
#include "io/colour_split.h"

#include "io/colours.h"

namespace tormal {

namespace {

// rest could still grow into sequence, given more bytes.
bool could_become(std::string_view rest, std::string_view sequence) {
  // Strictly shorter, so a whole sequence never counts as unfinished.
  return rest.size() < sequence.size() && sequence.starts_with(rest);
}

}  // namespace

const std::vector<OutputPiece>& ColourSplitter::split(std::string_view bytes) {
  data_.assign(held_).append(bytes);
  held_.clear();
  pieces_.clear();
  const std::string_view data(data_);
  std::size_t text_start = 0;
  const auto end_text = [&](std::size_t at) {
    if (at > text_start) {
      pieces_.push_back(
          {OutputPiece::Kind::kText, data.substr(text_start, at - text_start)});
    }
  };
  for (std::size_t at = data.find('\x1b'); at != std::string_view::npos;
       at = data.find('\x1b', at)) {
    const std::string_view rest = data.substr(at);
    if (rest.starts_with(GREEN_ON_BLACK) || rest.starts_with(RESET)) {
      const bool green = rest.starts_with(GREEN_ON_BLACK);
      end_text(at);
      pieces_.push_back(
          {green ? OutputPiece::Kind::kGreenOnBlack : OutputPiece::Kind::kReset,
           {}});
      at += green ? GREEN_ON_BLACK.size() : RESET.size();
      text_start = at;
    } else if (could_become(rest, GREEN_ON_BLACK) ||
               could_become(rest, RESET)) {
      // Text before the ESC goes out now and only the unfinished start waits: "a\x1b[32" yields
      // the text "a" and holds four bytes.
      end_text(at);
      held_.assign(rest);
      return pieces_;
    } else {
      ++at;  // an ESC of no sequence of ours is text
    }
  }
  end_text(data.size());
  return pieces_;
}

}  // namespace tormal
