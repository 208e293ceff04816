#include "console/console.h"

#include <cstdint>
#include <optional>

#include "console/texts.h"
#include "console/whole_number.h"

namespace tormal {

std::string framed_prompt(std::string_view text) {
  std::string framed;
  framed.reserve(GREEN_ON_BLACK.size() + text.size() + RESET.size() + 1);
  framed.append(GREEN_ON_BLACK).append(text).append(RESET);
  return framed;
}

std::string framed_message(std::string_view text) {
  return framed_prompt(text) + '\n';
}

// The frame goes straight into the terminal's buffer, piece by piece.
void write_framed_prompt(Terminal& terminal, std::string_view text) {
  terminal.write(GREEN_ON_BLACK);
  terminal.write(text);
  terminal.write(RESET);
}

void write_framed_message(Terminal& terminal, std::string_view text) {
  write_framed_prompt(terminal, text);
  terminal.write("\n");
}

void clear_screen(Terminal& terminal) { terminal.write(std::string(51, '\n')); }

void print_game_state(Terminal& terminal, int pile1, int pile2) {
  // One coloured block over both lines: only the second line resets.
  std::string text(GREEN_ON_BLACK);
  text.append(texts::pile_line(1, pile1))
      .append("\n")
      .append(texts::pile_line(2, pile2));
  text.append(RESET).append("\n\n");
  terminal.write(text);
}

int get_valid_input(Terminal& terminal, std::string_view prompt, int min_val,
                    int max_val) {
  // Framed once, and kept for the whole run so that write_constant() can
  // hand it on uncopied: framing it for each wrong answer would cost more
  // than the rest of the answer's path.
  static const std::string not_a_number = framed_message(texts::kNotANumber);
  WholeNumberParser parser;
  for (;;) {
    terminal.write(prompt);
    terminal.read_line(parser);
    const std::optional<std::int64_t> value = parser.finish();
    if (!value) {
      terminal.write_constant(not_a_number);
    } else if (*value >= min_val && *value <= max_val) {
      return static_cast<int>(*value);
    } else {
      write_framed_message(terminal,
                           texts::number_out_of_range(min_val, max_val));
    }
  }
}

}  // namespace tormal
