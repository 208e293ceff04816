// What the launcher that a desktop's menu entry starts needs of the
// system: running the game in the foreground of this process's terminal,
// as a shell does, then readying the terminal for the wait for Enter.

#ifndef TORMAL_PLATFORM_RUN_PROGRAM_POSIX_H_
#define TORMAL_PLATFORM_RUN_PROGRAM_POSIX_H_

namespace tormal {

struct ProgramEnd {
  // The program's exit status; 128 + the signal when one killed it, and
  // 127 when it could not be started, as a shell reports them.
  int status = 0;
  // Why it could not be started (an errno value), or 0.
  int start_error = 0;
  // Whether Ctrl+C was pressed while it ran: the terminal sends SIGINT to
  // the program and to this process alike.
  bool interrupted = false;
};

// Runs argv[0], looked for on PATH when it names no directory, with the
// arguments argv (ending in a null pointer), on this process's standard
// streams, and waits for it to end. The program gets SIGINT as a shell
// would hand it over; this process only notes it.
ProgramEnd run_program(char* const argv[]);

// Drops what was typed on this process's terminal and not yet read: an
// Enter typed ahead during the game must not close the window before the
// farewell has been read. Does nothing when standard input is no terminal.
void forget_typed_ahead();

// From now on Ctrl+C ends this process at once with the given status.
void exit_on_interrupt(int status);

}  // namespace tormal

#endif  // TORMAL_PLATFORM_RUN_PROGRAM_POSIX_H_
