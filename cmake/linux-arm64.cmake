# Cross-compiling for Linux on 64-bit ARM (aarch64), whose char is unsigned,
# with Debian's cross gcc; tests run under qemu-user.

set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(TORMAL_TRIPLET aarch64-linux-gnu)
set(TORMAL_QEMU_ARCH aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
