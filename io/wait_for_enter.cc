// The wait for Enter, on any byte streams.

#include "io/wait_for_enter.h"

#include <algorithm>

#include "io/output_error.h"

namespace tormal {

void wait_for_enter(ByteSource& in, ByteSink& out, std::string_view text) {
  try {
    out.write_all(text);
  } catch (const OutputError&) {
    return;
  }
  char buffer[256];
  for (;;) {
    const std::size_t n = in.read_some(buffer, sizeof buffer);
    if (n == 0 || std::find(buffer, buffer + n, '\n') != buffer + n) return;
  }
}

}  // namespace tormal
