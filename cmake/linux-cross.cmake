# Shared by the Linux cross toolchain files: Debian's cross gcc for
# TORMAL_TRIPLET, its libraries from /usr/<triplet>, and test programs run
# under qemu-user, which finds the target's dynamic loader and libraries
# through QEMU_LD_PREFIX.
#
# A toolchain file sets TORMAL_TRIPLET and TORMAL_QEMU_ARCH, and may set
# TORMAL_MULTIARCH (the libraries' directory name, where it differs from the
# triplet), TORMAL_QEMU_CPU (the processor its tests run as) and
# TORMAL_PORTABLE_QEMU_CPUS (those its portable game is tested as).

set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_C_COMPILER ${TORMAL_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${TORMAL_TRIPLET}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${TORMAL_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The target's C and C++ runtime as Debian ships it, installed beside the
# machine's own (multiarch), or else only the cross toolchain's copy, which
# the tests then run on and the .deb's dependencies are read from.
if(NOT TORMAL_MULTIARCH)
  set(TORMAL_MULTIARCH ${TORMAL_TRIPLET})
endif()
if(EXISTS /lib/${TORMAL_MULTIARCH}/libc.so.6)
  set(TORMAL_RUNTIME_FROM_CROSS_TOOLCHAIN OFF)
else()
  set(TORMAL_RUNTIME_FROM_CROSS_TOOLCHAIN ON)
endif()

find_program(TORMAL_QEMU NAMES qemu-${TORMAL_QEMU_ARCH}
             NO_CMAKE_FIND_ROOT_PATH)
if(TORMAL_QEMU)
  # Programs run on the target's libc6 as Debian ships it, where it is
  # installed beside the machine's own (multiarch), as the packages' check
  # needs it anyway; otherwise on the cross toolchain's copy. qemu-s390x 7.2
  # cannot start a program on the older copy in Debian 12's s390x cross
  # toolchain: it aborts at once with "stack smashing detected".
  if(NOT TORMAL_RUNTIME_FROM_CROSS_TOOLCHAIN)
    set(TORMAL_QEMU_ENV QEMU_LD_PREFIX=/)
  else()
    set(TORMAL_QEMU_ENV QEMU_LD_PREFIX=/usr/${TORMAL_TRIPLET})
  endif()
  # The processor emulated, where a toolchain file names the oldest one its
  # code must run on; qemu's own default is its newest.
  if(TORMAL_QEMU_CPU)
    list(APPEND TORMAL_QEMU_ENV QEMU_CPU=${TORMAL_QEMU_CPU})
  endif()
  # Kept for the package check, which runs the packaged game so too.
  set(TORMAL_QEMU_ENV "${TORMAL_QEMU_ENV}" CACHE INTERNAL
      "The environment qemu-user runs this build's programs in")
  set(CMAKE_CROSSCOMPILING_EMULATOR
      ${CMAKE_COMMAND} -E env ${TORMAL_QEMU_ENV} ${TORMAL_QEMU})
endif()
