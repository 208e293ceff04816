# The Debian package, built with `cpack -G DEB` (or the package preset):
# the game in /usr/games, its manual pages in section 6, the copyright and
# changelog in /usr/share/doc/tormal, and dependencies computed from the
# binary by dpkg-shlibdeps. Two builds of one commit give the same bytes.

# The copyright and the changelog are packaging/docs.cmake's.

set(CPACK_GENERATOR DEB RPM)
set(CPACK_PACKAGE_NAME tormal)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "two piles of pebbles, one player against the computer")
set(CPACK_PACKAGE_CONTACT "${TORMAL_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Stripped as dh_strip does, and with lintian overrides.
set(CPACK_TORMAL_OBJCOPY ${CMAKE_OBJCOPY})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/../finish_staging.cmake)

include(${CMAKE_CURRENT_LIST_DIR}/../source_date.cmake)

# The package is for the architecture the game was built for, named as
# Debian names it; a cross build's dependencies come from that
# architecture's libraries, installed beside the build machine's own
# (multiarch). The package check reads the name from the cache.
execute_process(COMMAND dpkg-architecture -t${TORMAL_TARGET} -qDEB_HOST_ARCH
                OUTPUT_VARIABLE CPACK_TORMAL_DEB_HOST_ARCH
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(CPACK_TORMAL_DEB_HOST_ARCH)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${CPACK_TORMAL_DEB_HOST_ARCH})
endif()
set(TORMAL_DEBIAN_ARCHITECTURE "${CPACK_TORMAL_DEB_HOST_ARCH}" CACHE INTERNAL
    "The Debian architecture of the game")
# Where the target's runtime is only the cross toolchain's copy (riscv64 on
# Debian 12), the dependencies are read from that copy's packages.
if(TORMAL_RUNTIME_FROM_CROSS_TOOLCHAIN)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS /usr/${TORMAL_TRIPLET}/lib)
  set(CPACK_TORMAL_SHLIBDEPS ${CMAKE_CURRENT_LIST_DIR}/shlibdeps_cross.sh)
endif()
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack_environment.cmake)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TORMAL_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# CPack writes the summary as the first line and indents this text below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "A console game in Russian for one player against the computer. Two piles
of pebbles lie on the table; a move takes any number of pebbles from one
pile, or the same number from both, and whoever takes the last pebble wins.
The game talks in green on black and reads every answer as a whole number,
asking again after a wrong one. /usr/share/doc/tormal/ssh holds a kit that
serves the game over SSH to players who have nothing but a terminal.")
