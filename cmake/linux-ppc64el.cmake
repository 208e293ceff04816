# Cross-compiling for Linux on 64-bit POWER, little-endian (ppc64el), with
# Debian's cross gcc; tests run under qemu-user.

set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(TORMAL_TRIPLET powerpc64le-linux-gnu)
set(TORMAL_QEMU_ARCH ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
