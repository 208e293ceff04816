# Cross-compiling for Linux on 64-bit IBM Z (s390x), big-endian,
# with Debian's cross gcc; tests run under qemu-user.

set(CMAKE_SYSTEM_PROCESSOR s390x)
set(TORMAL_TRIPLET s390x-linux-gnu)
set(TORMAL_QEMU_ARCH s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
