// The launcher that a Linux desktop's menu entry starts in a new terminal
// window, whose window closes the moment the launcher ends: it runs the
// game given as its arguments and then, unless Ctrl+C ended the game, asks
// for Enter, so that the farewell can be read. It ends with the game's
// status. The game itself writes the same bytes as anywhere else.

#include <memory>
#include <string_view>

#include "game/entry.h"
#include "game/texts.h"
#include "io/wait_for_enter.h"
#include "platform/run_program_posix.h"
#include "platform/std_streams.h"
#include "platform/terminal_setup.h"

namespace {

// Nothing more can be done when standard error cannot be written.
void say(tormal::ByteSink& err, std::string_view text) {
  try {
    err.write_all(text);
  } catch (const tormal::OutputError&) {
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  // A window closed meanwhile fails the launcher's writes instead of
  // killing it; the game gets SIGPIPE's default back.
  tormal::prepare_terminal();
  const std::unique_ptr<tormal::ByteSink> err = tormal::standard_error();
  if (argc < 2) {
    say(*err, tormal::texts::kLauncherUsage);
    return 2;
  }
  const tormal::ProgramEnd end = tormal::run_program(argv + 1);
  if (end.start_error != 0) {
    say(*err, tormal::texts::launcher_cannot_start(argv[1], end.start_error));
  }
  if (end.interrupted) return end.status;
  tormal::exit_on_interrupt(end.status);
  tormal::forget_typed_ahead();
  tormal::wait_for_enter(*tormal::standard_input(), *tormal::standard_output(),
                         tormal::kCloseWindowText);
  return end.status;
}
