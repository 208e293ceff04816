# Shared by the Linux cross toolchain files: Debian's cross gcc for
# TORMAL_TRIPLET, its libraries from /usr/<triplet>, and test programs run
# under qemu-user, which finds the target's dynamic loader and libraries
# through QEMU_LD_PREFIX.

set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_C_COMPILER ${TORMAL_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${TORMAL_TRIPLET}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${TORMAL_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

find_program(TORMAL_QEMU NAMES qemu-${TORMAL_QEMU_ARCH}
             NO_CMAKE_FIND_ROOT_PATH)
if(TORMAL_QEMU)
  # Programs run on the target's libc6 as Debian ships it, where it is
  # installed beside the machine's own (multiarch), as the packages' check
  # needs it anyway; otherwise on the cross toolchain's copy. qemu-s390x 7.2
  # cannot start a program on the older copy in Debian 12's s390x cross
  # toolchain: it aborts at once with "stack smashing detected".
  if(EXISTS /lib/${TORMAL_TRIPLET}/libc.so.6)
    set(TORMAL_QEMU_ENV QEMU_LD_PREFIX=/)
  else()
    set(TORMAL_QEMU_ENV QEMU_LD_PREFIX=/usr/${TORMAL_TRIPLET})
  endif()
  set(CMAKE_CROSSCOMPILING_EMULATOR
      ${CMAKE_COMMAND} -E env ${TORMAL_QEMU_ENV} ${TORMAL_QEMU})
endif()
