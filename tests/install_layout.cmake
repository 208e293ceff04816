# Installs the build into a scratch prefix and checks the layout: the game
# under games/, the manual pages in section 6, English and Russian, and
# nothing else.
# Run with -DBUILD_DIR=<build tree> -DPREFIX=<scratch prefix>.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
  RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE "${PREFIX}"
     "${PREFIX}/*")
list(SORT installed)
set(expected games/tormal share/man/man6/tormal.6.gz
    share/man/ru/man6/tormal.6.gz)
if(NOT installed STREQUAL expected)
  message(FATAL_ERROR "installed: ${installed}\nexpected: ${expected}")
endif()
# The installed game runs, and ends cleanly on empty input.
execute_process(
  COMMAND "${PREFIX}/games/tormal"
  INPUT_FILE /dev/null OUTPUT_VARIABLE output RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT output MATCHES "Игра прервана")
  message(FATAL_ERROR "the installed game ended with ${status}: ${output}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
