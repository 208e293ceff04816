# Installs the build into a scratch prefix and checks that exactly the
# expected files are there, then runs the installed game.
# Run with -DBUILD_DIR=<build tree> -DPREFIX=<scratch prefix>
# -DEXPECTED=<files> -DGAME=<the game's file> [-DEMULATOR=<command
# that runs it>]. With -DSOURCE_DIR=<sources> -DCONFIGURE=<options>
# -DBUILT_GAME=<a built game> [-DBUILT_LAUNCHER=<a built tormal-window>],
# it first configures BUILD_DIR from SOURCE_DIR with those options, which
# change where things are installed and not what is built, and lays the
# built programs and the rest of what is installed there instead of
# compiling it all again.
# The tests' copy of a text the game writes (words.h), as a pattern that
# output is matched against.
function(words_pattern name out_var)
  file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/words.h line ENCODING UTF-8
       REGEX "^#define WORDS_${name} ")
  string(REGEX REPLACE "^#define WORDS_${name} \"(.*)\"$" "\\1" text "${line}")
  string(REGEX REPLACE "([][.*+?^$()|\\])" "\\\\\\1" text "${text}")
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()
words_pattern(INTERRUPTED interrupted)
words_pattern(CLOSE_WINDOW close_window)

function(run_cmake what)
  execute_process(COMMAND "${CMAKE_COMMAND}" ${ARGN}
                  RESULT_VARIABLE status OUTPUT_QUIET)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed: ${status}")
  endif()
endfunction()

if(SOURCE_DIR)
  run_cmake("configuring ${BUILD_DIR}" -S ${SOURCE_DIR} -B ${BUILD_DIR}
            -DBUILD_TESTING=OFF ${CONFIGURE})
  set(targets man_pages package_docs)
  if(BUILT_LAUNCHER)
    list(APPEND targets desktop_icons)
    file(COPY_FILE ${BUILT_LAUNCHER} ${BUILD_DIR}/tormal-window)
  endif()
  run_cmake("building the documents" --build ${BUILD_DIR} --target ${targets})
  file(COPY_FILE ${BUILT_GAME} ${BUILD_DIR}/tormal)
endif()
file(REMOVE_RECURSE "${PREFIX}")
run_cmake("cmake --install" --install "${BUILD_DIR}" --prefix "${PREFIX}")
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE "${PREFIX}"
     "${PREFIX}/*")
list(SORT installed)
list(SORT EXPECTED)
if(NOT installed STREQUAL EXPECTED)
  message(FATAL_ERROR "installed: ${installed}\nexpected: ${EXPECTED}")
endif()
# The installed game runs, and ends cleanly on empty input.
execute_process(
  COMMAND ${EMULATOR} "${PREFIX}/${GAME}"
  INPUT_FILE /dev/null OUTPUT_VARIABLE output RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT output MATCHES "${interrupted}")
  message(FATAL_ERROR "the installed game ended with ${status}: ${output}")
endif()
# The menu entry starts the installed launcher with the installed game,
# which asks for Enter once the game has ended. Under an emulator the
# launcher could not start the game, a program for another machine.
set(entry "${PREFIX}/share/applications/tormal.desktop")
if(EXISTS "${entry}")
  file(STRINGS "${entry}" exec REGEX "^Exec=")
  if(NOT exec STREQUAL "Exec=${PREFIX}/libexec/tormal/tormal-window ${PREFIX}/${GAME}")
    message(FATAL_ERROR "the entry does not start the installed game: ${exec}")
  endif()
endif()
if(EXISTS "${entry}" AND NOT EMULATOR)
  execute_process(
    COMMAND "${PREFIX}/libexec/tormal/tormal-window" "${PREFIX}/${GAME}"
    INPUT_FILE /dev/null OUTPUT_VARIABLE output RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT output MATCHES "${interrupted}.*${close_window}")
    message(FATAL_ERROR "the entry's command ended with ${status}: ${output}")
  endif()
endif()
file(REMOVE_RECURSE "${PREFIX}")
