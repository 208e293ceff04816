// The system-call filter, installed by a child process of the test: what
// playing needs still works there, and each call the filter forbids ends
// the child at once with SIGSYS.

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "gtest/gtest.h"
#include "platform/confine.h"

namespace tormal {
namespace {

constexpr int kNotConfined = 77;

// The wait status of a child that runs before(), confines itself, then
// runs body() and exits with status 0. It leaves no core file behind.
int run_confined(
    const std::function<void()>& body,
    const std::function<void()>& before = [] {}) {
  const pid_t pid = fork();
  if (pid == 0) {
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    before();
    if (!confine_to_play()) _exit(kNotConfined);
    body();
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

std::string describe(int status) {
  if (WIFSIGNALED(status)) {
    return std::string("killed by ") + strsignal(WTERMSIG(status));
  }
  if (WEXITSTATUS(status) == kNotConfined) {
    return "not confined: the game's filter did not load";
  }
  return "exited with status " + std::to_string(WEXITSTATUS(status));
}

// Whether this kernel takes a system-call filter at all, asked as the game
// asks but apart from its filter: one that allows everything, loaded in a
// child.
bool kernel_takes_filters() {
  const pid_t pid = fork();
  if (pid == 0) {
    sock_filter allow_all = BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW);
    const sock_fprog program{1, &allow_all};
    _exit(prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
                  syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) ==
                      0
              ? 0
              : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Skips only where the kernel or an emulator refuses every filter; where
// filters load, a game's filter that does not is a failure of each test.
class ConfineTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!kernel_takes_filters()) {
      GTEST_SKIP() << "this kernel or emulator refuses a system-call filter "
                      "(qemu-user does)";
    }
  }
};

TEST_F(ConfineTest, TheGamesFilterLoads) {
  const int status = run_confined([] {});
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << describe(status);
}

// What a game does: read its input, write its output and diagnostics,
// wait on a non-blocking stream, grow and shrink its memory (small blocks
// from the heap, large ones mapped and remapped), hold the interrupt.
TEST_F(ConfineTest, PlayingNeedsNothingMore) {
  int input[2];
  int output[2];
  ASSERT_EQ(pipe(input), 0);
  ASSERT_EQ(pipe(output), 0);
  ASSERT_EQ(write(input[1], "1\n", 2), 2);
  const int status = run_confined(
      [] {
        pollfd ready{STDIN_FILENO, POLLIN, 0};
        if (poll(&ready, 1, 1000) != 1) _exit(1);
        char answer[2];
        if (read(STDIN_FILENO, answer, 2) != 2) _exit(2);
        char* small = static_cast<char*>(std::malloc(100));
        char* large = static_cast<char*>(std::malloc(4 << 20));
        large = static_cast<char*>(std::realloc(large, 16 << 20));
        if (small == nullptr || large == nullptr) _exit(3);
        std::memset(large, 1, 16 << 20);
        std::free(large);
        std::free(small);
        sigset_t interrupt;
        sigemptyset(&interrupt);
        sigaddset(&interrupt, SIGINT);
        if (sigprocmask(SIG_BLOCK, &interrupt, nullptr) != 0) _exit(4);
        if (write(STDOUT_FILENO, answer, 2) != 2) _exit(5);
        if (write(STDERR_FILENO, "", 0) != 0) _exit(6);
      },
      [&] {
        dup2(input[0], STDIN_FILENO);
        dup2(output[1], STDOUT_FILENO);
      });
  close(input[0]);
  close(input[1]);
  close(output[1]);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << describe(status);
  char echoed[3] = {};
  EXPECT_EQ(read(output[0], echoed, 2), 2);
  EXPECT_STREQ(echoed, "1\n");
  close(output[0]);
}

// The members are read through GetParam(), which cppcheck does not follow.
struct Forbidden {
  const char* name;
  // cppcheck-suppress unusedStructMember
  void (*call)();
};

void PrintTo(const Forbidden& forbidden, std::ostream* out) {
  *out << forbidden.name;
}

class ForbiddenCallTest : public ConfineTest,
                          public testing::WithParamInterface<Forbidden> {};

TEST_P(ForbiddenCallTest, EndsTheProcessWithSigsys) {
  const int status = run_confined(GetParam().call);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSYS)
      << GetParam().name << ": " << describe(status);
}

char* const kNoArguments[] = {nullptr};

INSTANTIATE_TEST_SUITE_P(
    Calls, ForbiddenCallTest,
    testing::Values(
        Forbidden{"open", [] { open("/dev/null", O_RDONLY); }},
        Forbidden{"socket", [] { socket(AF_UNIX, SOCK_STREAM, 0); }},
        Forbidden{"execve",
                  [] { execve("/bin/true", kNoArguments, kNoArguments); }},
        Forbidden{"fork", [] { fork(); }},
        Forbidden{"ptrace",
                  [] { ptrace(PTRACE_TRACEME, 0, nullptr, nullptr); }},
        Forbidden{"a signal to another process",
                  [] { syscall(SYS_tgkill, 1, 1, SIGABRT); }},
        Forbidden{"another signal to itself",
                  [] { syscall(SYS_tgkill, getpid(), gettid(), SIGTERM); }},
        Forbidden{"read from another descriptor",
                  [] {
                    char c;
                    (void)!read(STDOUT_FILENO, &c, 1);
                  }},
        Forbidden{"write to another descriptor",
                  [] { (void)!write(STDIN_FILENO, "x", 1); }}),
    [](const testing::TestParamInfo<Forbidden>& info) {
      std::string name = info.param.name;
      for (char& c : name) {
        if (c == ' ') c = '_';
      }
      return name;
    });

// glibc's own ends for a failed check of a buffer's size (FORTIFY) and of
// the stack's guard; a corrupted heap ends as they do.
// NOLINTNEXTLINE(bugprone-reserved-identifier): glibc's own names.
extern "C" [[noreturn]] void __chk_fail();
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" [[noreturn]] void __stack_chk_fail();

[[noreturn]] void throw_planted_fault() {
  throw std::runtime_error("planted fault");
}

// An exception that nothing catches: std::terminate, as in the game.
// NOLINTNEXTLINE(bugprone-exception-escape): the escape is the fault.
void leave_uncaught() noexcept {
  // cppcheck-suppress throwInNoexceptFunction
  throw_planted_fault();
}

struct Fault {
  const char* name;
  // cppcheck-suppress unusedStructMember
  void (*plant)();
  // cppcheck-suppress unusedStructMember
  const char* report;
};

void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

class FaultTest : public ConfineTest,
                  public testing::WithParamInterface<Fault> {};

// A fault in the confined game says what it says on standard error and
// ends with SIGABRT, as it would unconfined: the filter never hides it.
TEST_P(FaultTest, IsReportedAndEndsWithSigabrt) {
  int errors[2];
  ASSERT_EQ(pipe(errors), 0);
  const int status =
      run_confined(GetParam().plant, [&] { dup2(errors[1], STDERR_FILENO); });
  close(errors[1]);
  std::string report;
  char buffer[256];
  for (ssize_t n; (n = read(errors[0], buffer, sizeof buffer)) > 0;) {
    report.append(buffer, static_cast<std::size_t>(n));
  }
  close(errors[0]);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT)
      << describe(status);
  EXPECT_NE(report.find(GetParam().report), std::string::npos) << report;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FaultTest,
    testing::Values(
        Fault{"abort", [] { std::abort(); }, ""},
        Fault{"uncaught_exception", leave_uncaught, "planted fault"},
        Fault{"buffer_overflow", __chk_fail, "buffer overflow detected"},
        Fault{"stack_smashing", __stack_chk_fail, "stack smashing detected"}),
    [](const testing::TestParamInfo<Fault>& info) { return info.param.name; });

#if defined(__x86_64__)
// getpid (20) through the 32-bit x86 entry, int $0x80.
void getpid_through_32_bit_entry() {
  long result = 20;
  asm volatile("int $0x80"
               : "+a"(result)
               :
               : "rbx", "rcx", "rdx", "r8", "r9", "r10", "r11", "memory");
}

TEST_F(ConfineTest, CallsThroughThe32BitEntryAreRefused) {
  const pid_t pid = fork();
  if (pid == 0) {
    getpid_through_32_bit_entry();
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    GTEST_SKIP() << "this kernel has no 32-bit x86 entry: a call through "
                    "int $0x80 was "
                 << describe(status);
  }
  status = run_confined(getpid_through_32_bit_entry);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGSYS)
      << describe(status);
}
#endif

}  // namespace
}  // namespace tormal
