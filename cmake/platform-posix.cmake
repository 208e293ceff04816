# Linux and other POSIX systems: file descriptors and SIGINT. On
# Linux the game is packed as a .deb, an RPM and a portable tarball; on
# any other Unix it builds, tests and installs, with no package.

set(tormal_platform_sources
  platform/terminal_setup_posix.cc
  platform/interrupt_posix.cc
  platform/std_streams_posix.cc
  platform/window_none.cc)

# On Linux the game confines itself to playing with a system-call filter,
# a constant program made as it is compiled, for each architecture that has
# a column in platform/seccomp_architectures.h. Whether this target has one
# is asked of the compiler's own macros alone: a wrong row of the table
# then stops the build (seccomp_native_linux.h), and never reads as a
# target without a column. On a target with no column the game goes
# without its filter, which CI (CI=true) refuses; so do sanitizer and
# fuzzing builds, whose runtimes need far more of the system than playing
# does, and, on purpose, any build configured with TORMAL_SECCOMP=OFF.
# tormal_unconfined_why says why a build goes without, for the tests, and
# tormal_unconfined_on_purpose whether that was meant.
set(tormal_seccomp OFF)
set(tormal_unconfined_on_purpose ON)
set(tormal_unconfined_why "not Linux: the system has no such filter")
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  option(TORMAL_SECCOMP "Confine the game with a system-call filter" ON)
  if(NOT TORMAL_SECCOMP)
    set(tormal_unconfined_why "configured with -DTORMAL_SECCOMP=OFF")
  elseif(TORMAL_SANITIZE OR TORMAL_FUZZ)
    set(tormal_unconfined_why "a sanitizer or fuzzing build")
  else()
    include(CheckCXXSourceCompiles)
    set(CMAKE_REQUIRED_INCLUDES ${CMAKE_CURRENT_SOURCE_DIR})
    check_cxx_source_compiles([[
      #include "platform/seccomp_native_architecture.h"
      int main() { return 0; }
    ]] tormal_seccomp_has_column)
    unset(CMAKE_REQUIRED_INCLUDES)
    if(tormal_seccomp_has_column)
      set(tormal_seccomp ON)
      set(tormal_unconfined_why "")
    else()
      set(tormal_unconfined_why "no column for this architecture")
      set(tormal_unconfined_on_purpose OFF)
      # Not a test left out but the game's own confinement: said as it is
      # configured, to whoever builds it.
      set(no_column "No column for ${CMAKE_SYSTEM_PROCESSOR} in \
platform/seccomp_architectures.h: this build will NOT confine the game with \
its system-call filter. Add the column, or configure with \
-DTORMAL_SECCOMP=OFF to build without the filter on purpose.")
      if("$ENV{CI}" STREQUAL "true")
        tormal_left_out("${no_column}")
      else()
        message(WARNING "${no_column}")
      endif()
    endif()
  endif()
endif()
if(tormal_seccomp)
  list(APPEND tormal_platform_sources platform/confine_linux.cc)
else()
  list(APPEND tormal_platform_sources platform/confine_none.cc)
endif()

# Hardened as a distribution builds its own packages, with each flag that
# this target's compiler and linker accept.
option(TORMAL_HARDENING "Build with the hardening flags of Debian's packages" ON)
if(TORMAL_HARDENING)
  include(${CMAKE_CURRENT_LIST_DIR}/hardening.cmake)
endif()

# Loading and relocating the shared C++ runtime costs more than the rest of
# a run that ends at once, in time and in memory. The .deb and the RPM link
# it shared all the same, as distributions want.
option(TORMAL_STATIC_CXX_RUNTIME
       "Link libstdc++ and libgcc into the game statically" ON)

macro(tormal_platform_install)
  if(TORMAL_STATIC_CXX_RUNTIME)
    target_link_options(tormal PRIVATE -static-libstdc++ -static-libgcc)
  endif()
  # A game goes where the system keeps games: <prefix>/games, which is
  # /usr/local/games by default and /usr/games in the Debian package. A
  # relative value is taken relative to the prefix.
  include(GNUInstallDirs)
  set(TORMAL_INSTALL_GAMESDIR "games" CACHE STRING
      "Where the game is installed, relative to the prefix")
  install(TARGETS tormal RUNTIME DESTINATION ${TORMAL_INSTALL_GAMESDIR})
  add_subdirectory(man)
  include(packaging/docs.cmake)
  include(packaging/desktop/desktop.cmake)
  if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    include(packaging/debian/cpack.cmake)
    include(packaging/rpm/cpack.cmake)
    include(CPack)
    include(packaging/portable/portable.cmake)
  endif()
  include(packaging/dist.cmake)
endmacro()
