// The Linux architectures the game's system-call filter is made for, and
// the numbers of the calls it names on each. Plain data, readable on any
// machine: the tests run every architecture's filter wherever they are
// built, and each architecture's own build checks its column against its
// C library's headers (seccomp_native_linux.h).

#ifndef TORMAL_PLATFORM_SECCOMP_ARCHITECTURES_H_
#define TORMAL_PLATFORM_SECCOMP_ARCHITECTURES_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tormal::seccomp {

struct Architecture {
  std::string_view name;  // Debian's
  // The kernel's AUDIT_ARCH_* value, which each call carries: a call made
  // through another architecture's entry carries another one.
  std::uint32_t audit;
  // Where a 64-bit argument's low word lies in the kernel's record.
  bool big_endian;
};

inline constexpr std::size_t kArchitectureCount = 8;

inline constexpr std::array<Architecture, kArchitectureCount> kArchitectures = {
    {
        {"amd64", 0xC000003E, false},
        {"arm64", 0xC00000B7, false},
        {"armhf", 0x40000028, false},
        {"armel", 0x40000028, false},
        {"i386", 0x40000003, false},
        {"ppc64el", 0xC0000015, false},
        {"riscv64", 0xC00000F3, false},
        {"s390x", 0x80000016, true},
    }};

// A call's number on each architecture, in the order of kArchitectures;
// kNone where an architecture has no such call.
inline constexpr int kNone = -1;

struct CallNumbers {
  std::string_view name;
  std::array<int, kArchitectureCount> number;
};

// Each call the filter names, named once: its number on each architecture,
// in the order of kArchitectures. An architecture's own build checks its
// column against its C library's headers from this same list
// (seccomp_native_linux.h), so a row needs nothing written anywhere else.
// clang-format off
#define TORMAL_SECCOMP_CALLS(X) \
  /*                 amd64         armhf         i386          riscv64      */ \
  /*                        arm64         armel         ppc64el       s390x */ \
  X(read,            0,     63,    3,     3,     3,     3,     63,    3) \
  X(write,           1,     64,    4,     4,     4,     4,     64,    4) \
  X(writev,          20,    66,    146,   146,   146,   146,   66,    146) \
  X(brk,             12,    214,   45,    45,    45,    45,    214,   45) \
  X(mmap,            9,     222,   kNone, kNone, 90,    90,    222,   90) \
  X(mmap2,           kNone, kNone, 192,   192,   192,   kNone, kNone, kNone) \
  X(munmap,          11,    215,   91,    91,    91,    91,    215,   91) \
  X(mremap,          25,    216,   163,   163,   163,   163,   216,   163) \
  X(madvise,         28,    233,   220,   220,   219,   205,   233,   219) \
  X(poll,            7,     kNone, 168,   168,   168,   167,   kNone, 168) \
  X(ppoll,           271,   73,    336,   336,   309,   281,   73,    302) \
  X(ppoll_time64,    kNone, kNone, 414,   414,   414,   kNone, kNone, kNone) \
  X(futex,           202,   98,    240,   240,   240,   221,   98,    238) \
  X(futex_time64,    kNone, kNone, 422,   422,   422,   kNone, kNone, kNone) \
  X(gettid,          186,   178,   224,   224,   224,   207,   178,   236) \
  X(getpid,          39,    172,   20,    20,    20,    20,    172,   20) \
  X(tgkill,          234,   131,   268,   268,   270,   250,   131,   241) \
  X(rt_sigprocmask,  14,    135,   175,   175,   175,   174,   135,   175) \
  X(sigprocmask,     kNone, kNone, 126,   126,   126,   126,   kNone, 126) \
  X(rt_sigreturn,    15,    139,   173,   173,   173,   172,   139,   173) \
  X(sigreturn,       kNone, kNone, 119,   119,   119,   119,   kNone, 119) \
  X(restart_syscall, 219,   128,   0,     0,     0,     0,     128,   7) \
  X(exit,            60,    93,    1,     1,     1,     1,     93,    1) \
  X(exit_group,      231,   94,    248,   248,   252,   234,   94,    248) \
  /* Never allowed: named so that the tests can try them. */ \
  X(openat,          257,   56,    322,   322,   295,   286,   56,    288) \
  X(socket,          41,    198,   281,   281,   359,   326,   198,   359) \
  X(execve,          59,    221,   11,    11,    11,    11,    221,   11)
// clang-format on

#define TORMAL_SECCOMP_CALL_ROW(name, ...) {#name, {{__VA_ARGS__}}},
inline constexpr CallNumbers kCalls[] = {
    TORMAL_SECCOMP_CALLS(TORMAL_SECCOMP_CALL_ROW)};
#undef TORMAL_SECCOMP_CALL_ROW

// Each call of the table by name, in the table's order: the filter's rules
// name their calls so, and a name the table does not have fails to compile
// instead of leaving its rule out of every filter.
#define TORMAL_SECCOMP_CALL_NAME(name, ...) name,
enum class Call : std::size_t {
  TORMAL_SECCOMP_CALLS(TORMAL_SECCOMP_CALL_NAME)
};
#undef TORMAL_SECCOMP_CALL_NAME

constexpr std::optional<std::size_t> architecture_index(std::string_view name) {
  for (std::size_t i = 0; i < kArchitectureCount; ++i) {
    if (kArchitectures[i].name == name) return i;
  }
  return std::nullopt;
}

// The call's number on the architecture at `arch`, kNone where it has no
// such call.
constexpr int call_number(Call call, std::size_t arch) {
  return kCalls[static_cast<std::size_t>(call)].number[arch];
}

// The same by the call's name, as the tests and the tools read it; kNone
// also where the table does not name it.
constexpr int call_number(std::string_view call, std::size_t arch) {
  for (const CallNumbers& numbers : kCalls) {
    if (numbers.name == call) return numbers.number[arch];
  }
  return kNone;
}

}  // namespace tormal::seccomp

#endif  // TORMAL_PLATFORM_SECCOMP_ARCHITECTURES_H_
