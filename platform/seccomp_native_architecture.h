// Which column of seccomp_architectures.h this build's target is, from the
// compiler's own macros alone. Kept apart from the table and its checks so
// that asking "is there a column for this target" can never be answered
// "no" by a mistake in a row: CMake compiles only this to decide whether
// the game is built with its filter.

#ifndef TORMAL_PLATFORM_SECCOMP_NATIVE_ARCHITECTURE_H_
#define TORMAL_PLATFORM_SECCOMP_NATIVE_ARCHITECTURE_H_

// TORMAL_SECCOMP_ARCH is the column's name (Debian's), and
// TORMAL_SECCOMP_AUDIT the name of the kernel's AUDIT_ARCH_* constant
// (linux/audit.h) that every call of the target carries.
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
#error "no column of the system-call table for this architecture"
#endif

#endif  // TORMAL_PLATFORM_SECCOMP_NATIVE_ARCHITECTURE_H_
