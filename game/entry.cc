/*
 * Runs the game inside two nested handlers, the inner one making the end of input an ordinary
 * ending, the outer one making failed output status 1.
 */
#include "game/entry.h"

#include <string>

#include "game/main_loop.h"
#include "game/texts.h"

namespace tormal {

int run(Terminal& terminal, Random& random, ByteSink& diagnostics,
        void (*hold_interrupts)(),
        void (*after_farewell)(std::string_view close_window_text)) {
  try {
    bool input_ended = false;
    try {
      main(terminal, random);
    } catch (const EndOfInput&) {
      input_ended = true;
    }
    hold_interrupts();
    if (input_ended) terminal.write(kInterruptedText);
    // Inside the outer try, so a failure that surfaces only here still skips after_farewell and
    // returns 1.
    terminal.flush();
    if (!input_ended) after_farewell(kCloseWindowText);
    return 0;
  } catch (const OutputError& error) {
    try {
      diagnostics.write_all(texts::write_failed(describe(error)));
    } catch (const OutputError&) {
      // Neither output can be written; the status still tells.
    }
    return 1;
  }
}

}  // namespace tormal
