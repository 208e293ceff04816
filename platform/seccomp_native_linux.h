// This build's column of seccomp_architectures.h, checked row by row
// against the target's own kernel headers while it compiles: a wrong
// number, a number for a call the target lacks, or kNone for one it has
// stops the build, naming the call and the architecture.

#ifndef TORMAL_PLATFORM_SECCOMP_NATIVE_LINUX_H_
#define TORMAL_PLATFORM_SECCOMP_NATIVE_LINUX_H_

#include <linux/audit.h>
#include <sys/syscall.h>

#include <cstddef>
#include <string_view>

#include "platform/seccomp_architectures.h"
#include "platform/seccomp_native_architecture.h"

namespace tormal::seccomp {

static_assert(architecture_index(TORMAL_SECCOMP_ARCH).has_value(),
              "the system-call table has no column named " TORMAL_SECCOMP_ARCH);
inline constexpr std::size_t kNative = *architecture_index(TORMAL_SECCOMP_ARCH);

static_assert(kArchitectures[kNative].audit == TORMAL_SECCOMP_AUDIT);
static_assert(kArchitectures[kNative].big_endian ==
              (__BYTE_ORDER__ == __ORDER_BIG_ENDIAN__));

// A call's number as the C library's headers spell it once every macro is
// expanded: "63"; "(0 + 3)" on arm, whose numbers are a base of 0 plus
// their own; or the macro's own name, "__NR_mmap2", where the headers have
// no such call (kNone). Anything else is kUnreadable, which no row holds,
// so that a spelling this does not know fails the build instead of passing.
inline constexpr int kUnreadable = -2;

constexpr int spelled_number(std::string_view spelled, std::string_view call) {
  if (spelled.substr(0, 5) == "__NR_" && spelled.substr(5) == call) {
    return kNone;
  }
  int sum = 0;
  bool any = false;
  for (std::size_t i = 0; i < spelled.size();) {
    const char c = spelled[i];
    if (c == ' ' || c == '\t' || c == '(' || c == ')' || c == '+') {
      ++i;
      continue;
    }
    if (c < '0' || c > '9') return kUnreadable;
    int value = 0;
    for (; i < spelled.size() && spelled[i] >= '0' && spelled[i] <= '9'; ++i) {
      value = value * 10 + (spelled[i] - '0');
    }
    sum += value;
    any = true;
  }
  return any ? sum : kUnreadable;
}

static_assert(spelled_number("63", "read") == 63);
static_assert(spelled_number("(0 + 3)", "read") == 3);
static_assert(spelled_number("__NR_mmap2", "mmap2") == kNone);
static_assert(spelled_number("__NR_SYSCALL_BASE + 3", "read") == kUnreadable);
static_assert(spelled_number("0x40000000 + 0", "read") == kUnreadable);
static_assert(spelled_number("", "read") == kUnreadable);

#define TORMAL_SECCOMP_SPELLED(macro) TORMAL_SECCOMP_SPELLED_AS(macro)
#define TORMAL_SECCOMP_SPELLED_AS(...) #__VA_ARGS__

// Every row of the table, its number for this architecture against the
// headers' own.
#define TORMAL_SECCOMP_CHECK_ROW(name, ...)                           \
  static_assert(                                                      \
      call_number(#name, kNative) ==                                  \
          spelled_number(TORMAL_SECCOMP_SPELLED(__NR_##name), #name), \
      "the table's number for " #name " is not " TORMAL_SECCOMP_ARCH  \
      "'s: see its __NR_" #name);
TORMAL_SECCOMP_CALLS(TORMAL_SECCOMP_CHECK_ROW)
#undef TORMAL_SECCOMP_CHECK_ROW

}  // namespace tormal::seccomp

#endif  // TORMAL_PLATFORM_SECCOMP_NATIVE_LINUX_H_
