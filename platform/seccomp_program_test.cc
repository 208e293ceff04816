// Every architecture's filter, run by the tests' own BPF interpreter on any
// machine: what playing needs passes, on its own descriptors only, and
// everything else ends the process, including a call made through another
// architecture's entry.

#include "platform/seccomp_program.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gtest/gtest.h"
#include "platform/seccomp_architectures.h"
#include "tests/bpf_interpreter.h"

namespace tormal::seccomp {
namespace {

constexpr std::uint32_t kPid = 4242;
constexpr std::uint64_t kHighWord = std::uint64_t{1} << 32;
constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};

struct Case {
  std::string_view call;
  std::array<std::uint64_t, 6> arguments;
  std::uint32_t expected;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.call << "(" << c.arguments[0] << ", " << c.arguments[1] << ", "
       << c.arguments[2] << ")";
}

// The call list as the game's runs have shown it to be needed, written out
// here apart from the filter's own list.
constexpr std::string_view kPlainCalls[] = {
    "brk",          "mmap",           "mmap2",
    "munmap",       "mremap",         "madvise",
    "poll",         "ppoll",          "ppoll_time64",
    "futex",        "futex_time64",   "gettid",
    "getpid",       "rt_sigprocmask", "sigprocmask",
    "rt_sigreturn", "sigreturn",      "restart_syscall",
    "exit",         "exit_group"};

const Case kCases[] = {
    {"read", {0, 0, 4096}, kAllow},
    {"read", {3, 0, 4096}, kKillProcess},
    {"read", {kHighWord, 0, 4096}, kKillProcess},
    {"write", {1, 0, 10}, kAllow},
    {"write", {2, 0, 10}, kAllow},
    {"write", {0, 0, 10}, kKillProcess},
    {"write", {3, 0, 10}, kKillProcess},
    {"write", {kHighWord | 2, 0, 10}, kKillProcess},
    {"writev", {2, 0, 3}, kAllow},
    {"writev", {1, 0, 3}, kKillProcess},
    {"tgkill", {kPid, kPid, 6}, kAllow},
    {"tgkill", {kPid + 1, kPid + 1, 6}, kKillProcess},
    {"tgkill", {kPid, kPid, 9}, kKillProcess},
    {"tgkill", {kPid | kHighWord, kPid, 6}, kKillProcess},
    {"tgkill", {kPid, kPid, 6 | kHighWord}, kKillProcess},
    {"openat", {0, 0, 0}, kKillProcess},
    {"socket", {1, 1, 0}, kKillProcess},
    {"execve", {0, 0, 0}, kKillProcess},
};

class SeccompProgramTest : public testing::TestWithParam<std::size_t> {
 protected:
  SeccompProgramTest() : program_(filter_for(GetParam())) {
    program_.code[program_.own_pid_at].k = kPid;
  }

  static const Architecture& architecture() {
    return kArchitectures[GetParam()];
  }

  std::uint32_t run(int number, std::array<std::uint64_t, 6> arguments,
                    std::uint32_t audit) const {
    CallRecord call;
    call.number = number;
    call.audit = audit;
    call.arguments = arguments;
    return run_filter(program_, call, architecture().big_endian);
  }

  std::uint32_t run(int number, std::array<std::uint64_t, 6> arguments) const {
    return run(number, arguments, architecture().audit);
  }

  Program program_;
};

// Every number a call could have, each with every set of arguments some
// rule takes: exactly the calls above pass, and those with conditions only
// with their own arguments; any other number ends the process, however it
// is called. A rule for a call beyond the list, or a number the table gives
// to two calls, shows here.
constexpr std::uint32_t kHighestSwept = 1023;

// A call allowed only while each of its arguments named here holds the
// value beside it, and arguments that pass.
struct Conditioned {
  std::string_view call;
  std::vector<std::pair<std::size_t, std::uint64_t>> conditions;
  std::array<std::uint64_t, 6> passing;
};
const Conditioned kConditioned[] = {
    {"read", {{0, 0}}, {0, 0, 4096}},
    {"write", {{0, 1}}, {1, 0, 10}},
    {"write", {{0, 2}}, {2, 0, 10}},
    {"writev", {{0, 2}}, {2, 0, 3}},
    {"tgkill", {{0, kPid}, {2, 6}}, {kPid, kPid, 6}},
};

bool names_plain_call(std::uint32_t number, std::size_t arch) {
  return std::any_of(std::begin(kPlainCalls), std::end(kPlainCalls),
                     [&](std::string_view call) {
                       return call_number(call, arch) ==
                              static_cast<int>(number);
                     });
}

bool allows_with(std::uint32_t number, std::size_t arch,
                 const std::array<std::uint64_t, 6>& arguments) {
  for (const Conditioned& c : kConditioned) {
    if (call_number(c.call, arch) != static_cast<int>(number)) continue;
    bool holds = true;
    for (const auto& [argument, value] : c.conditions) {
      holds = holds && arguments[argument] == value;
    }
    if (holds) return true;
  }
  return false;
}

std::vector<std::array<std::uint64_t, 6>> every_rules_arguments() {
  std::vector<std::array<std::uint64_t, 6>> tries = {
      {kAllOnes, kAllOnes, kAllOnes, kAllOnes, kAllOnes, kAllOnes}};
  for (const Conditioned& c : kConditioned) tries.push_back(c.passing);
  return tries;
}

TEST_P(SeccompProgramTest, AllowsExactlyWhatPlayingNeedsOfEveryNumber) {
  for (std::uint32_t number = 0; number <= kHighestSwept; ++number) {
    for (const auto& arguments : every_rules_arguments()) {
      const bool allowed = names_plain_call(number, GetParam()) ||
                           allows_with(number, GetParam(), arguments);
      EXPECT_EQ(run(static_cast<int>(number), arguments),
                allowed ? kAllow : kKillProcess)
          << "call " << number << " with arguments " << arguments[0] << ", "
          << arguments[1] << ", " << arguments[2];
    }
  }
}

TEST_P(SeccompProgramTest, JudgesEachCallByItsArguments) {
  for (const Case& c : kCases) {
    const int number = call_number(c.call, GetParam());
    ASSERT_NE(number, kNone) << c.call;
    EXPECT_EQ(run(number, c.arguments), c.expected)
        << testing::PrintToString(c);
  }
}

TEST_P(SeccompProgramTest, EndsACallTheTableDoesNotName) {
  EXPECT_EQ(run(4000, {}), kKillProcess);
}

// The same call, allowed on this architecture, made through another's
// entry (a 32-bit call from a 64-bit game).
TEST_P(SeccompProgramTest, EndsACallThroughAnotherArchitecturesEntry) {
  const int read = call_number("read", GetParam());
  for (const Architecture& other : kArchitectures) {
    if (other.audit == architecture().audit) continue;
    EXPECT_EQ(run(read, {0, 0, 1}, other.audit), kKillProcess) << other.name;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryArchitecture, SeccompProgramTest,
                         testing::Range(std::size_t{0}, kArchitectureCount),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                           return std::string(kArchitectures[info.param].name);
                         });

// x86-64 also takes x32 calls, under x86-64's own audit value: their
// numbers carry the x32 bit, and not one of them passes.
TEST(SeccompProgramX32Test, EndsEveryX32CallOnX8664) {
  constexpr std::uint32_t kX32Bit = 0x40000000;
  const std::size_t amd64 = *architecture_index("amd64");
  Program program = filter_for(amd64);
  program.code[program.own_pid_at].k = kPid;
  for (std::uint32_t number = 0; number <= kHighestSwept; ++number) {
    for (const auto& arguments : every_rules_arguments()) {
      CallRecord call;
      call.number = static_cast<int>(kX32Bit | number);
      call.audit = kArchitectures[amd64].audit;
      call.arguments = arguments;
      EXPECT_EQ(run_filter(program, call, false), kKillProcess)
          << "x32 call " << number << " with arguments " << arguments[0];
    }
  }
}

}  // namespace
}  // namespace tormal::seccomp
