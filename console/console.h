// What the game needs from the terminal beyond plain lines: the colour
// framing of texts, clearing the screen, showing the position, and the
// prompt that reads a whole number inside a range.

#ifndef TORMAL_CONSOLE_CONSOLE_H_
#define TORMAL_CONSOLE_CONSOLE_H_

#include <string>
#include <string_view>

#include "console/terminal.h"
#include "io/colours.h"

namespace tormal {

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
