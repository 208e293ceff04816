// What the game needs from the terminal beyond plain lines: the colour
// framing of texts, clearing the screen, showing the position, and the
// prompt that reads a whole number inside a range.

#ifndef TORMAL_CONSOLE_CONSOLE_H_
#define TORMAL_CONSOLE_CONSOLE_H_

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "console/terminal.h"

namespace tormal {

// SGR 32;40: green on black.
inline constexpr std::string_view GREEN_ON_BLACK = "\x1b[32;40m";
// SGR 0: the terminal's default attributes.
inline constexpr std::string_view RESET = "\x1b[0m";

// A text joined from constant parts when the program is compiled: for
// framed texts that must exist before anything runs, such as the one that
// a signal handler writes.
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

// GREEN_ON_BLACK, text, RESET, and no line end, so that the answer is typed
// right after the text in the terminal's default colours.
std::string framed_prompt(std::string_view text);

// A framed prompt that ends its line.
std::string framed_message(std::string_view text);

void write_framed_message(Terminal& terminal, std::string_view text);
void write_framed_prompt(Terminal& terminal, std::string_view text);

// Scrolls everything written so far out of view with empty lines.
void clear_screen(Terminal& terminal);

void print_game_state(Terminal& terminal, int pile1, int pile2);

// Writes prompt (written unchanged, possibly empty) and reads a line until
// it is a whole number from min_val to max_val, answering every other line
// with a message and writing the prompt again. Throws EndOfInput when the
// input ends first.
int get_valid_input(Terminal& terminal, std::string_view prompt, int min_val,
                    int max_val);

}  // namespace tormal

#endif  // TORMAL_CONSOLE_CONSOLE_H_
