// The launcher's system calls: the game run with posix_spawn, SIGINT held
// back from this process meanwhile so that only the game acts on it.

#include "platform/run_program_posix.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/interrupt_posix.h"

namespace tormal {
namespace {

// The program gets the signal mask this process had, and default actions
// for what this process may have ignored, as a shell's command would.
int spawn(pid_t& pid, char* const argv[], const sigset_t& mask) {
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &mask);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  const int error =
      posix_spawnp(&pid, argv[0], nullptr, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  return error;
}

int status_of(int wait_status) {
  if (WIFEXITED(wait_status)) return WEXITSTATUS(wait_status);
  if (WIFSIGNALED(wait_status)) return 128 + WTERMSIG(wait_status);
  return 1;
}

// Takes a pending SIGINT, if any, without acting on it.
bool take_pending_interrupt() {
  sigset_t pending;
  sigpending(&pending);
  if (sigismember(&pending, SIGINT) != 1) return false;
  const sigset_t set = interrupt_set();
  int taken = 0;
  sigwait(&set, &taken);
  return true;
}

// Only exit_on_interrupt sets it, before its handler is installed.
volatile sig_atomic_t status_on_interrupt = 0;

void on_interrupt(int /*signal*/) { _exit(status_on_interrupt); }

}  // namespace

ProgramEnd run_program(char* const argv[]) {
  const sigset_t set = interrupt_set();
  sigset_t before;
  sigprocmask(SIG_BLOCK, &set, &before);
  ProgramEnd end;
  pid_t pid = -1;
  const int error = spawn(pid, argv, before);
  if (error != 0) {
    end.start_error = error;
    end.status = 127;
  } else {
    int wait_status = 0;
    while (waitpid(pid, &wait_status, 0) < 0 && errno == EINTR) {
    }
    end.status = status_of(wait_status);
  }
  end.interrupted = take_pending_interrupt();
  sigprocmask(SIG_SETMASK, &before, nullptr);
  return end;
}

void forget_typed_ahead() { tcflush(STDIN_FILENO, TCIFLUSH); }

void exit_on_interrupt(int status) {
  status_on_interrupt = status;
  handle_interrupts_with(on_interrupt);
}

}  // namespace tormal
