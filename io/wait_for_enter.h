// The wait for Enter before a window that closes with the game: Windows'
// console window that the game alone was started in, and the terminal
// window that a Linux desktop's menu entry opens.

#ifndef TORMAL_IO_WAIT_FOR_ENTER_H_
#define TORMAL_IO_WAIT_FOR_ENTER_H_

#include <string_view>

#include "io/byte_stream.h"

namespace tormal {

// Writes text to out and reads in until a line ends, the input ends or a
// read fails. A write that fails ends it at once: there is no window left
// to read the text in.
void wait_for_enter(ByteSource& in, ByteSink& out, std::string_view text);

}  // namespace tormal

#endif  // TORMAL_IO_WAIT_FOR_ENTER_H_
