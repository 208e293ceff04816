// Which row of seccomp_architectures.h this build is for, checked against
// the target's own kernel headers while it compiles. A target the table
// does not name fails here, and CMake then builds the game without a
// filter (confine_none.cc).

#ifndef TORMAL_PLATFORM_SECCOMP_NATIVE_LINUX_H_
#define TORMAL_PLATFORM_SECCOMP_NATIVE_LINUX_H_

#include <linux/audit.h>
#include <sys/syscall.h>

#include <cstddef>
#include <string_view>

#include "platform/seccomp_architectures.h"

#if defined(__x86_64__) && defined(__LP64__)
#define TORMAL_SECCOMP_ARCH "amd64"
#define TORMAL_SECCOMP_AUDIT AUDIT_ARCH_X86_64
#elif defined(__aarch64__) && defined(__LP64__)
#define TORMAL_SECCOMP_ARCH "arm64"
#define TORMAL_SECCOMP_AUDIT AUDIT_ARCH_AARCH64
#elif defined(__arm__) && defined(__ARM_EABI__) && defined(__ARM_PCS_VFP)
#define TORMAL_SECCOMP_ARCH "armhf"
#define TORMAL_SECCOMP_AUDIT AUDIT_ARCH_ARM
#elif defined(__arm__) && defined(__ARM_EABI__)
#define TORMAL_SECCOMP_ARCH "armel"
#define TORMAL_SECCOMP_AUDIT AUDIT_ARCH_ARM
#elif defined(__i386__)
#define TORMAL_SECCOMP_ARCH "i386"
#define TORMAL_SECCOMP_AUDIT AUDIT_ARCH_I386
#elif defined(__powerpc64__) && defined(__LITTLE_ENDIAN__)
#define TORMAL_SECCOMP_ARCH "ppc64el"
#define TORMAL_SECCOMP_AUDIT AUDIT_ARCH_PPC64LE
#elif defined(__riscv) && __riscv_xlen == 64
#define TORMAL_SECCOMP_ARCH "riscv64"
#define TORMAL_SECCOMP_AUDIT AUDIT_ARCH_RISCV64
#elif defined(__s390x__)
#define TORMAL_SECCOMP_ARCH "s390x"
#define TORMAL_SECCOMP_AUDIT AUDIT_ARCH_S390X
#else
// cppcheck-suppress preprocessorErrorDirective
#error "no system-call table for this architecture"
#endif

namespace tormal::seccomp {

inline constexpr std::size_t kNative = *architecture_index(TORMAL_SECCOMP_ARCH);

static_assert(kArchitectures[kNative].audit == TORMAL_SECCOMP_AUDIT);
static_assert(kArchitectures[kNative].big_endian ==
              (__BYTE_ORDER__ == __ORDER_BIG_ENDIAN__));

// The table's column for this architecture, call by call, against the C
// library's own numbers.
constexpr bool numbered(std::string_view call, int number) {
  return call_number(call, kNative) == number;
}

static_assert(numbered("read", __NR_read));
static_assert(numbered("write", __NR_write));
static_assert(numbered("writev", __NR_writev));
static_assert(numbered("brk", __NR_brk));
static_assert(numbered("munmap", __NR_munmap));
static_assert(numbered("mremap", __NR_mremap));
static_assert(numbered("madvise", __NR_madvise));
static_assert(numbered("ppoll", __NR_ppoll));
static_assert(numbered("futex", __NR_futex));
static_assert(numbered("gettid", __NR_gettid));
static_assert(numbered("getpid", __NR_getpid));
static_assert(numbered("tgkill", __NR_tgkill));
static_assert(numbered("rt_sigprocmask", __NR_rt_sigprocmask));
static_assert(numbered("rt_sigreturn", __NR_rt_sigreturn));
static_assert(numbered("restart_syscall", __NR_restart_syscall));
static_assert(numbered("exit", __NR_exit));
static_assert(numbered("exit_group", __NR_exit_group));
static_assert(numbered("openat", __NR_openat));
static_assert(numbered("socket", __NR_socket));
static_assert(numbered("execve", __NR_execve));
#ifdef __NR_mmap
static_assert(numbered("mmap", __NR_mmap));
#else
static_assert(numbered("mmap", kNone));
#endif
#ifdef __NR_mmap2
static_assert(numbered("mmap2", __NR_mmap2));
#else
static_assert(numbered("mmap2", kNone));
#endif
#ifdef __NR_poll
static_assert(numbered("poll", __NR_poll));
#else
static_assert(numbered("poll", kNone));
#endif
#ifdef __NR_ppoll_time64
static_assert(numbered("ppoll_time64", __NR_ppoll_time64));
#else
static_assert(numbered("ppoll_time64", kNone));
#endif
#ifdef __NR_futex_time64
static_assert(numbered("futex_time64", __NR_futex_time64));
#else
static_assert(numbered("futex_time64", kNone));
#endif
#ifdef __NR_sigprocmask
static_assert(numbered("sigprocmask", __NR_sigprocmask));
#else
static_assert(numbered("sigprocmask", kNone));
#endif
#ifdef __NR_sigreturn
static_assert(numbered("sigreturn", __NR_sigreturn));
#else
static_assert(numbered("sigreturn", kNone));
#endif

}  // namespace tormal::seccomp

#endif  // TORMAL_PLATFORM_SECCOMP_NATIVE_LINUX_H_
