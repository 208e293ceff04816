# Cross-compiling for Linux on 32-bit ARM with hardware floating point
# (armhf): 32-bit size_t and long, unsigned char. Debian's cross gcc; tests
# run under qemu-user.

set(CMAKE_SYSTEM_PROCESSOR arm)
set(TORMAL_TRIPLET arm-linux-gnueabihf)
set(TORMAL_QEMU_ARCH arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
