# Cross-compiling for Linux on 32-bit ARM, soft-float ABI (armel): Debian's
# baseline is ARMv5TE, so its code and C library run on every 32-bit ARM
# board, the Raspberry Pi Zero and 1 (ARM1176, ARMv6) included, which the
# armhf toolchain's ARMv7 code does not. 32-bit size_t and long, unsigned
# char. Debian's cross gcc; tests run under qemu-user as an ARM1176.

set(CMAKE_SYSTEM_PROCESSOR arm)
set(TORMAL_TRIPLET arm-linux-gnueabi)
set(TORMAL_QEMU_ARCH arm)
set(TORMAL_QEMU_CPU arm1176)
# The portable game is also played as the Pi 2 and 3 run 32-bit code.
set(TORMAL_PORTABLE_QEMU_CPUS arm1176 cortex-a7)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
