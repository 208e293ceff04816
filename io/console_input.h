// What a read from a Windows console hands over, made into the bytes that a
// pipe would carry: UTF-16 into UTF-8, and Ctrl+Z typed at the start of a
// line into the end of input, as Windows users expect. A line keeps the
// CR LF that the console ends it with; CR is white space to an answer.

#ifndef TORMAL_IO_CONSOLE_INPUT_H_
#define TORMAL_IO_CONSOLE_INPUT_H_

#include <string>
#include <string_view>

#include "io/utf16.h"

namespace tormal {

class ConsoleInputDecoder {
 public:
  // Appends the bytes of one read to out. Returns false, appending nothing,
  // once the input has ended; it stays ended.
  bool decode(std::u16string_view units, std::string& out);

 private:
  Utf16ToUtf8 utf8_;
  bool line_start_ = true;
  bool ended_ = false;
};

}  // namespace tormal

#endif  // TORMAL_IO_CONSOLE_INPUT_H_
