# Cross-compiling for Linux on 64-bit RISC-V (riscv64), with Debian's cross
# gcc; tests run under qemu-user. Debian 12's archive has no riscv64 C
# library to install beside the machine's own, so the tests run on the
# cross toolchain's copy in /usr/riscv64-linux-gnu (see linux-cross.cmake).

set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(TORMAL_TRIPLET riscv64-linux-gnu)
set(TORMAL_QEMU_ARCH riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
