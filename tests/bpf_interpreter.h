// A classic BPF interpreter for system-call filters, as the kernel runs
// them: the tests hand it the game's filter of any architecture, on any
// machine, with a call's record laid out in that architecture's byte order.

#ifndef TORMAL_TESTS_BPF_INTERPRETER_H_
#define TORMAL_TESTS_BPF_INTERPRETER_H_

#include <array>
#include <cstdint>

#include "platform/seccomp_program.h"

namespace tormal::seccomp {

// What the kernel records of a call for the filter (struct seccomp_data).
struct CallRecord {
  std::int32_t number = 0;
  std::uint32_t audit = 0;
  std::array<std::uint64_t, 6> arguments{};
};

// The filter's answer (kAllow, kKillProcess, ...) to a call made on an
// architecture of the given byte order. Throws std::invalid_argument for
// a program the kernel would refuse or that runs off its end.
std::uint32_t run_filter(const Program& program, const CallRecord& call,
                         bool big_endian);

}  // namespace tormal::seccomp

#endif  // TORMAL_TESTS_BPF_INTERPRETER_H_
