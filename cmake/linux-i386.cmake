# Cross-compiling for Linux on 32-bit x86 (i386: Debian's baseline is the
# i686), with 32-bit size_t and long. Debian's cross gcc; tests run under
# qemu-user.

set(CMAKE_SYSTEM_PROCESSOR i686)
set(TORMAL_TRIPLET i686-linux-gnu)
set(TORMAL_QEMU_ARCH i386)
set(TORMAL_MULTIARCH i386-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
