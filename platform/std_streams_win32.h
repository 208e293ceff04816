// The pieces of the Windows standard streams, with the console calls
// passed in so that tests can drive them: the console source and sink,
// the write loop that both sinks share, and how a system error is told.

#ifndef TORMAL_PLATFORM_STD_STREAMS_WIN32_H_
#define TORMAL_PLATFORM_STD_STREAMS_WIN32_H_

#include <windows.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "io/byte_stream.h"
#include "io/colour_split.h"
#include "io/console_input.h"
#include "platform/wincon_calls_win32.h"

namespace tormal {

// What a failed write tells the player, from the system's error code.
OutputError output_error(DWORD error);

// What one call may be asked to take.
inline DWORD clamp_size(std::size_t size) {
  return static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
}

// Hands all of rest to write_some, which writes a first part of what it is
// given (WriteFile or WriteConsoleW), sets how much, and returns false on
// failure; a system may take only part of a write.
template <typename Char, typename WriteSome>
void write_every(std::basic_string_view<Char> rest, WriteSome write_some) {
  while (!rest.empty()) {
    DWORD written = 0;
    if (!write_some(rest.data(), clamp_size(rest.size()), written)) {
      throw output_error(GetLastError());
    }
    if (written == 0) {
      throw OutputError(OutputFailure::kIoError, "nothing was written");
    }
    rest.remove_prefix(std::min<std::size_t>(written, rest.size()));
  }
}

// A console read with ReadConsoleW, as the bytes a pipe would carry.
class ConsoleSource final : public ByteSource {
 public:
  ConsoleSource(ConsoleCalls& calls, HANDLE handle)
      : calls_(calls), handle_(handle) {}

  std::size_t read_some(char* buffer, std::size_t size) override;

 private:
  ConsoleCalls& calls_;
  HANDLE handle_;
  std::array<wchar_t, 4096> units_{};
  ConsoleInputDecoder decoder_;
  std::string decoded_;  // decoded_[next_, end) is not handed on yet
  std::size_t next_ = 0;
};

// A console written with WriteConsoleW. A console that interprets escape
// sequences gets the bytes as they are; on one that does not, the game's
// two colour sequences become text attributes: green on black, and
// plain_attributes (the colours found at start) for the reset.
class ConsoleSink final : public ByteSink {
 public:
  ConsoleSink(ConsoleCalls& calls, HANDLE handle, WORD plain_attributes);

  void write_all(std::string_view bytes) override;

 private:
  void write_text(std::string_view text);

  ConsoleCalls& calls_;
  HANDLE handle_;
  WORD plain_attributes_;
  bool interprets_sequences_ = false;
  ColourSplitter splitter_;
  std::u16string units_;  // kept, so that its room is reused
};

// SGR 32;40 as console text attributes.
inline constexpr WORD kGreenOnBlackAttributes = FOREGROUND_GREEN;

}  // namespace tormal

#endif  // TORMAL_PLATFORM_STD_STREAMS_WIN32_H_
