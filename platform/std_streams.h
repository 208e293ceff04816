// The program's standard input, output and error as byte streams. Each
// platform has its own file behind this header: std_streams_posix.cc,
// std_streams_win32.cc and std_streams_web.cc.

#ifndef TORMAL_PLATFORM_STD_STREAMS_H_
#define TORMAL_PLATFORM_STD_STREAMS_H_

#include <memory>

#include "io/byte_stream.h"

namespace tormal {

// Reads bytes as they come; a read error counts as the end of input, since
// nothing more can come.
std::unique_ptr<ByteSource> standard_input();

// Write exactly the bytes given, with no translation of line ends, or throw
// OutputError saying why they could not.
std::unique_ptr<ByteSink> standard_output();
std::unique_ptr<ByteSink> standard_error();

}  // namespace tormal

#endif  // TORMAL_PLATFORM_STD_STREAMS_H_
