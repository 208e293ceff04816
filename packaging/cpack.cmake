# The Debian package, built with `cpack -G DEB` (or the package preset):
# the game in /usr/games, its manual pages in section 6, and dependencies
# computed from the binary by dpkg-shlibdeps.

set(TORMAL_MAINTAINER "tormal developers <tormal@example.org>" CACHE STRING
    "Maintainer named in the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tormal)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "two piles of pebbles, one player against the computer")
set(CPACK_PACKAGE_CONTACT "${TORMAL_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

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
asking again after a wrong one.")

include(CPack)
