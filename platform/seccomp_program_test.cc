// Every architecture's filter, run by the tests' own BPF interpreter on any
// machine: what playing needs passes, on its own descriptors only, and
// everything else ends the process, including a call made through another
// architecture's entry.

#include "platform/seccomp_program.h"

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>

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

TEST_P(SeccompProgramTest, AllowsWhatPlayingNeedsWhateverItsArguments) {
  for (const std::string_view call : kPlainCalls) {
    const int number = call_number(call, GetParam());
    if (number == kNone) continue;
    EXPECT_EQ(run(number, {kAllOnes, kAllOnes, kAllOnes, 0, 0, 0}), kAllow)
        << call;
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
// numbers carry the x32 bit.
TEST(SeccompProgramX32Test, EndsAnX32CallOnX8664) {
  const std::size_t amd64 = *architecture_index("amd64");
  const Program program = filter_for(amd64);
  for (const std::string_view name : {"read", "write", "exit_group"}) {
    CallRecord call;
    call.number = call_number(name, amd64) | 0x40000000;
    call.audit = kArchitectures[amd64].audit;
    call.arguments = {1};
    EXPECT_EQ(run_filter(program, call, false), kKillProcess) << name;
  }
}

}  // namespace
}  // namespace tormal::seccomp
