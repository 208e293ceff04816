# Installs the build into a scratch prefix and checks that exactly the
# expected files are there, then runs the installed game.
# Run with -DBUILD_DIR=<build tree> -DPREFIX=<scratch prefix>
# -DEXPECTED=<files, sorted> -DGAME=<the game's file> [-DEMULATOR=<command
# that runs it>].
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
if(NOT installed STREQUAL EXPECTED)
  message(FATAL_ERROR "installed: ${installed}\nexpected: ${EXPECTED}")
endif()
# The installed game runs, and ends cleanly on empty input.
execute_process(
  COMMAND ${EMULATOR} "${PREFIX}/${GAME}"
  INPUT_FILE /dev/null OUTPUT_VARIABLE output RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT output MATCHES "Игра прервана")
  message(FATAL_ERROR "the installed game ended with ${status}: ${output}")
endif()
file(REMOVE_RECURSE "${PREFIX}")
