// The system-call filter on Linux, through libseccomp, which names the
// calls of every architecture and refuses calls made through another
// architecture's entry (a 32-bit call from a 64-bit game). Any call not
// listed here ends the process at once with SIGSYS: a forbidden call is a
// fault, never an error to carry on from.

#include <seccomp.h>
#include <unistd.h>

#include "platform/confine.h"

namespace tormal {

namespace {

// What playing needs besides reading and writing the standard streams. A
// name that an architecture does not have (poll on arm64, mmap2 on x86-64)
// is passed over there. A call becomes necessary only with a test that
// shows it; the list is never widened on a guess.
constexpr const char* kAllowed[] = {
    // The allocator.
    "brk",
    "mmap",
    "mmap2",
    "munmap",
    "mremap",
    "madvise",
    // Waiting for a non-blocking stream to be ready.
    "poll",
    "ppoll",
    "ppoll_time64",
    // The C++ runtime's one-time initialisations (libc++abi's guard asks
    // for its thread's id, as the libc++ build's end-to-end tests showed).
    "futex",
    "futex_time64",
    "gettid",
    // Holding the interrupt, and returning from a signal.
    "rt_sigprocmask",
    "sigprocmask",
    "rt_sigreturn",
    "sigreturn",
    "restart_syscall",
    // The end.
    "exit",
    "exit_group",
};

bool allow(scmp_filter_ctx filter, const char* name) {
  const int call = seccomp_syscall_resolve_name(name);
  if (call == __NR_SCMP_ERROR) return true;  // not on this architecture
  return seccomp_rule_add(filter, SCMP_ACT_ALLOW, call, 0) == 0;
}

// A call on one descriptor only: read on standard input, write on
// standard output or standard error.
bool allow_on(scmp_filter_ctx filter, int call, scmp_datum_t fd) {
  const scmp_arg_cmp first_is_fd{0, SCMP_CMP_EQ, fd, 0};
  return seccomp_rule_add_array(filter, SCMP_ACT_ALLOW, call, 1,
                                &first_is_fd) == 0;
}

bool build(scmp_filter_ctx filter) {
  if (seccomp_attr_set(filter, SCMP_FLTATR_ACT_BADARCH,
                       SCMP_ACT_KILL_PROCESS) != 0) {
    return false;
  }
  for (const char* name : kAllowed) {
    if (!allow(filter, name)) return false;
  }
  return allow_on(filter, SCMP_SYS(read), STDIN_FILENO) &&
         allow_on(filter, SCMP_SYS(write), STDOUT_FILENO) &&
         allow_on(filter, SCMP_SYS(write), STDERR_FILENO);
}

}  // namespace

bool confine_to_play() {
  const scmp_filter_ctx filter = seccomp_init(SCMP_ACT_KILL_PROCESS);
  if (filter == nullptr) return false;
  const bool confined = build(filter) && seccomp_load(filter) == 0;
  seccomp_release(filter);
  return confined;
}

}  // namespace tormal
