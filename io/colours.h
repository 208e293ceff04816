// The game's two colour sequences, and texts joined from them when the
// program is compiled, for framed texts that must exist before anything
// runs, such as the one that a signal handler writes.

#ifndef TORMAL_IO_COLOURS_H_
#define TORMAL_IO_COLOURS_H_

#include <array>
#include <cstddef>
#include <string_view>

namespace tormal {

// SGR 32;40: green on black.
inline constexpr std::string_view GREEN_ON_BLACK = "\x1b[32;40m";
// SGR 0: the terminal's default attributes.
inline constexpr std::string_view RESET = "\x1b[0m";

template <std::size_t Size>
struct ConstantText {
  std::array<char, Size> bytes{};
  constexpr std::string_view view() const { return {bytes.data(), Size}; }
};

template <const std::string_view&... Parts>
constexpr ConstantText<(Parts.size() + ...)> join_constant() {
  ConstantText<(Parts.size() + ...)> text;
  std::size_t at = 0;
  for (const std::string_view part : {Parts...}) {
    for (const char c : part) text.bytes[at++] = c;
  }
  return text;
}

}  // namespace tormal

#endif  // TORMAL_IO_COLOURS_H_
