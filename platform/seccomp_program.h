// The game's system-call filter as a classic BPF program, made when the
// game is built (every function here runs at compile time) for one
// architecture of seccomp_architectures.h. It allows what playing needs
// and ends the process on anything else, or on a call made through another
// architecture's entry.

#ifndef TORMAL_PLATFORM_SECCOMP_PROGRAM_H_
#define TORMAL_PLATFORM_SECCOMP_PROGRAM_H_

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/seccomp_architectures.h"

namespace tormal::seccomp {

// Laid out as the kernel's struct sock_filter.
struct Instruction {
  std::uint16_t code;
  std::uint8_t jump_if_true;
  std::uint8_t jump_if_false;
  std::uint32_t k;
};

// The classic BPF codes the program uses, and the kernel's answers.
inline constexpr std::uint16_t kLoadWord = 0x20;  // BPF_LD | BPF_W | BPF_ABS
inline constexpr std::uint16_t kJumpIfEqual =
    0x15;                                       // BPF_JMP | BPF_JEQ | BPF_K
inline constexpr std::uint16_t kReturn = 0x06;  // BPF_RET | BPF_K
inline constexpr std::uint32_t kKillProcess =
    0x80000000;                                      // SECCOMP_RET_KILL_PROCESS
inline constexpr std::uint32_t kAllow = 0x7FFF0000;  // SECCOMP_RET_ALLOW

// Offsets in the kernel's struct seccomp_data.
inline constexpr std::uint32_t kNumberOffset = 0;
inline constexpr std::uint32_t kAuditOffset = 4;
inline constexpr std::uint32_t kArgumentsOffset = 16;

inline constexpr std::uint32_t kSigabrt = 6;  // the same on every architecture

// A condition on one argument, compared whole (both 32-bit words).
struct Condition {
  std::uint32_t argument;
  std::uint32_t value;
  // The process's own id, known only when it starts: value is a stand-in.
  bool is_own_pid = false;
};

// A call allowed, when every one of its conditions holds.
struct Rule {
  Call call;
  std::size_t condition_count = 0;
  std::array<Condition, 2> conditions{};
};

// Everything the game may call once it plays. A call joins this list only
// with a test that shows it is needed; never on a guess. A call is named as
// the table names it: a name it lacks stops the build.
inline constexpr Rule kRules[] = {
    // The allocator.
    {Call::brk},
    {Call::mmap},
    {Call::mmap2},
    {Call::munmap},
    {Call::mremap},
    {Call::madvise},
    // Waiting for a non-blocking stream to be ready.
    {Call::poll},
    {Call::ppoll},
    {Call::ppoll_time64},
    // The C++ runtime's one-time initialisations (libc++abi's guard asks
    // for its thread's id).
    {Call::futex},
    {Call::futex_time64},
    {Call::gettid},
    // Holding the interrupt, and returning from a signal.
    {Call::rt_sigprocmask},
    {Call::sigprocmask},
    {Call::rt_sigreturn},
    {Call::sigreturn},
    {Call::restart_syscall},
    // The end.
    {Call::exit},
    {Call::exit_group},
    // Playing: standard input only, standard output and standard error.
    {Call::read, 1, {{{0, 0}}}},
    {Call::write, 1, {{{0, 1}}}},
    {Call::write, 1, {{{0, 2}}}},
    // A fault's own report and end, as the C library makes them (abort(),
    // a failed check of the stack or the heap): the message on standard
    // error, then SIGABRT to the process itself.
    {Call::writev, 1, {{{0, 2}}}},
    {Call::getpid},
    {Call::tgkill, 2, {{{0, 0, true}, {2, kSigabrt}}}},
};

inline constexpr std::size_t kMaxInstructions = 128;

struct Program {
  std::array<Instruction, kMaxInstructions> code{};
  std::size_t size = 0;
  // The instruction whose k is the process's own id, set at start-up.
  std::size_t own_pid_at = 0;

  constexpr void add(std::uint16_t op, std::uint32_t k, std::size_t if_true = 0,
                     std::size_t if_false = 0) {
    code[size++] = {op, static_cast<std::uint8_t>(if_true),
                    static_cast<std::uint8_t>(if_false), k};
  }
};

namespace internal {

// A rule's calls come one after another: the number is in the accumulator
// when a plain rule is met, and a rule with conditions loads it again, since
// its conditions load arguments over it. A failed condition jumps to the
// end of its rule, where the next one begins.
constexpr void add_rule(Program& program, const Rule& rule, int number,
                        const Architecture& arch) {
  if (rule.condition_count == 0) {
    program.add(kJumpIfEqual, static_cast<std::uint32_t>(number), 0, 1);
    program.add(kReturn, kAllow);
    return;
  }
  const std::size_t length = 3 + 4 * rule.condition_count;
  const std::size_t start = program.size;
  // Called just after a jump is added: how far it is from there to the end.
  const auto to_end = [&] { return start + length - program.size; };
  program.add(kLoadWord, kNumberOffset);
  program.add(kJumpIfEqual, static_cast<std::uint32_t>(number), 0, 0);
  program.code[program.size - 1].jump_if_false =
      static_cast<std::uint8_t>(to_end());
  for (std::size_t i = 0; i < rule.condition_count; ++i) {
    const Condition& condition = rule.conditions[i];
    const std::uint32_t low =
        kArgumentsOffset + 8 * condition.argument + (arch.big_endian ? 4 : 0);
    const std::uint32_t high =
        kArgumentsOffset + 8 * condition.argument + (arch.big_endian ? 0 : 4);
    program.add(kLoadWord, low);
    if (condition.is_own_pid) program.own_pid_at = program.size;
    program.add(kJumpIfEqual, condition.value, 0, 0);
    program.code[program.size - 1].jump_if_false =
        static_cast<std::uint8_t>(to_end());
    program.add(kLoadWord, high);
    program.add(kJumpIfEqual, 0, 0, 0);
    program.code[program.size - 1].jump_if_false =
        static_cast<std::uint8_t>(to_end());
  }
  program.add(kReturn, kAllow);
}

}  // namespace internal

// The filter for the architecture at `arch` in kArchitectures. Plain rules
// come first, while the call's number is still in the accumulator. An x32
// call on x86-64 carries x86-64's audit value, but its number carries the
// x32 bit (0x40000000), which no allowed number does: it is refused at the
// end, as every call no rule allows is.
constexpr Program filter_for(std::size_t arch) {
  const Architecture& architecture = kArchitectures[arch];
  Program program;
  program.add(kLoadWord, kAuditOffset);
  program.add(kJumpIfEqual, architecture.audit, 1, 0);
  program.add(kReturn, kKillProcess);
  program.add(kLoadWord, kNumberOffset);
  for (const bool plain : {true, false}) {
    for (const Rule& rule : kRules) {
      const int number = call_number(rule.call, arch);
      if (number == kNone || (rule.condition_count == 0) != plain) continue;
      internal::add_rule(program, rule, number, architecture);
    }
  }
  program.add(kReturn, kKillProcess);
  return program;
}

}  // namespace tormal::seccomp

#endif  // TORMAL_PLATFORM_SECCOMP_PROGRAM_H_
