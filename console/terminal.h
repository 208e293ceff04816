// The program's end of the terminal: output gathered and written in one
// piece before each read, and input taken a line at a time.
//
// Lines are handed on in pieces as they arrive and are never stored, so no
// line, however long, makes the program grow.

#ifndef TORMAL_CONSOLE_TERMINAL_H_
#define TORMAL_CONSOLE_TERMINAL_H_

#include <cstddef>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "console/whole_number.h"
#include "io/byte_stream.h"

namespace tormal {

// Standard input ended where an answer was expected.
class EndOfInput : public std::exception {
 public:
  const char* what() const noexcept override { return "end of input"; }
};

class Terminal {
 public:
  Terminal(ByteSource& in, ByteSink& out);

  // Output waits in a buffer until the next read or flush().
  void write(std::string_view text);
  // write() for a text that outlives the terminal, such as a constant.
  // When nothing else is waiting, as after a wrong answer, the text is not
  // copied into the buffer: the next flush writes it from where it lives.
  // Wrong answers can come by the million, and this spares each of them
  // the copy, a good part of what one costs.
  void write_constant(std::string_view text);
  void flush();

  // Flushes the output, then feeds the next input line, without its line
  // feed, to parser. A last line without a line feed is a line too. Throws
  // EndOfInput when the input has ended before another line begins; once
  // ended, the input stays ended.
  void read_line(WholeNumberParser& parser);

 private:
  bool refill();

  ByteSource& in_;
  ByteSink& out_;
  std::string output_;
  // A text of write_constant() waiting uncopied; output_ is empty then.
  std::string_view constant_;
  std::unique_ptr<char[]> input_;
  std::size_t begin_ = 0;  // the unread input is input_[begin_, end_)
  std::size_t end_ = 0;
  bool ended_ = false;
};

}  // namespace tormal

#endif  // TORMAL_CONSOLE_TERMINAL_H_
