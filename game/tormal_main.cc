// The program's entry point: wires the game to the real standard streams
// and to an unpredictably seeded random source. Arguments are ignored.

#include <memory>

#include "console/terminal.h"
#include "game/entry.h"
#include "game/random.h"
#include "platform/confine.h"
#include "platform/interrupt.h"
#include "platform/std_streams.h"
#include "platform/terminal_setup.h"
#include "platform/window.h"

int main() {
  // The guard comes first, so that an early Ctrl+C restores the console too.
  tormal::install_interrupt_guard(tormal::kInterruptedText);
  tormal::prepare_terminal();

  const std::unique_ptr<tormal::ByteSource> in = tormal::standard_input();
  const std::unique_ptr<tormal::ByteSink> out = tormal::standard_output();
  const std::unique_ptr<tormal::ByteSink> err = tormal::standard_error();
  tormal::Terminal terminal(*in, *out);
  tormal::Random random = tormal::unpredictably_seeded_random();
  // Set up; from here on the game only plays.
  tormal::confine_to_play();
  const int status =
      tormal::run(terminal, random, *err, tormal::hold_interrupts,
                  tormal::wait_before_window_closes);
  tormal::restore_terminal();
  return status;
}
