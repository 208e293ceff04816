// The game's two colour sequences picked out of its output, for a Windows
// console that cannot interpret them and is coloured through calls
// instead: the text between them is handed on unchanged, and each sequence
// as the colour it stands for. A sequence cut between two writes is found
// all the same; anything else, a lone ESC included, is text.

#ifndef TORMAL_IO_COLOUR_SPLIT_H_
#define TORMAL_IO_COLOUR_SPLIT_H_

#include <string>
#include <string_view>
#include <vector>

namespace tormal {

struct OutputPiece {
  enum class Kind { kText, kGreenOnBlack, kReset };
  Kind kind;
  std::string_view text;  // for kText
};

class ColourSplitter {
 public:
  // The pieces of bytes, in order, valid until the next call. The start of
  // a sequence at the very end is held back and judged with the next bytes.
  const std::vector<OutputPiece>& split(std::string_view bytes);

 private:
  std::string data_;  // held-back bytes, then the bytes of this call
  std::string held_;
  std::vector<OutputPiece> pieces_;
};

}  // namespace tormal

#endif  // TORMAL_IO_COLOUR_SPLIT_H_
