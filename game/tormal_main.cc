// The program's entry point: wires the game to the real standard streams
// and to an unpredictably seeded random source. Arguments are ignored.

#include <signal.h>
#include <unistd.h>

#include "console/fd_stream.h"
#include "console/terminal.h"
#include "game/entry.h"
#include "game/interrupt.h"
#include "game/random.h"

int main() {
  tormal::install_interrupt_guard();
  // A closed pipe on standard output is an output failure like any other,
  // reported and ended with status 1, not a silent death by signal.
  signal(SIGPIPE, SIG_IGN);

  tormal::FdSource in(STDIN_FILENO);
  tormal::FdSink out(STDOUT_FILENO);
  tormal::FdSink err(STDERR_FILENO);
  tormal::Terminal terminal(in, out);
  tormal::Random random = tormal::unpredictably_seeded_random();
  return tormal::run(terminal, random, err, tormal::hold_interrupts);
}
