// The system-call filter on Linux: a constant program, made when the game
// is built (seccomp_program.h), that the kernel is handed once the game is
// set up. Nothing is probed or allocated; any call not allowed ends the
// process at once with SIGSYS, since a forbidden call is a fault, never an
// error to carry on from.

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

#include "platform/confine.h"
#include "platform/seccomp_native_linux.h"
#include "platform/seccomp_program.h"

namespace tormal {

namespace {

constexpr seccomp::Program kFilter = seccomp::filter_for(seccomp::kNative);

static_assert(seccomp::kKillProcess == SECCOMP_RET_KILL_PROCESS);
static_assert(seccomp::kAllow == SECCOMP_RET_ALLOW);
static_assert(seccomp::kLoadWord == (BPF_LD | BPF_W | BPF_ABS));
static_assert(seccomp::kJumpIfEqual == (BPF_JMP | BPF_JEQ | BPF_K));
static_assert(seccomp::kReturn == (BPF_RET | BPF_K));
static_assert(seccomp::kNumberOffset == offsetof(seccomp_data, nr));
static_assert(seccomp::kAuditOffset == offsetof(seccomp_data, arch));
static_assert(seccomp::kArgumentsOffset == offsetof(seccomp_data, args));

}  // namespace

bool confine_to_play() {
  sock_filter code[seccomp::kMaxInstructions];
  for (std::size_t i = 0; i < kFilter.size; ++i) {
    const seccomp::Instruction& instruction = kFilter.code[i];
    code[i] = {instruction.code, instruction.jump_if_true,
               instruction.jump_if_false, instruction.k};
  }
  code[kFilter.own_pid_at].k = static_cast<std::uint32_t>(getpid());
  const sock_fprog program{static_cast<unsigned short>(kFilter.size), code};
  // The seccomp call rather than prctl's older way: a tool that runs the
  // game on its own process and does not know the call (valgrind, qemu-user)
  // refuses it, and the game plays there unconfined, as under an old kernel,
  // rather than holding the tool itself to the game's filter.
  return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) == 0;
}

}  // namespace tormal
