# What a build leaves out for want of a tool. CI (CI=true) promises that
# every test ran, so there it stops the configuring, naming the tool.
# Elsewhere configuring says nothing of it, since the same line configures
# to play, and a player needs no test tool: the test line says it, in the
# reader's language, as it builds every target (tormal_say_left_out).
#
#   tormal_left_out(ENGLISH [RUSSIAN TEXT])

function(tormal_left_out text)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "RUSSIAN" "")
  if("$ENV{CI}" STREQUAL "true")
    message(FATAL_ERROR "${text}\nWith CI=true nothing may be left out: \
install what is named above (sh tools/deps ci).")
  endif()
  if(NOT arg_RUSSIAN)
    set(arg_RUSSIAN "${text}")
  endif()
  # One line each, in a list, which a ";" would split.
  foreach(part text arg_RUSSIAN)
    string(REPLACE "\n" " " ${part} "${${part}}")
    string(REPLACE ";" "," ${part} "${${part}}")
  endforeach()
  set_property(GLOBAL APPEND PROPERTY tormal_left_out_en "${text}")
  set_property(GLOBAL APPEND PROPERTY tormal_left_out_ru "${arg_RUSSIAN}")
endfunction()

# Once every folder is configured: a target of the whole build that says,
# each time it builds, what was left out. The play line builds the game
# alone, and so never says it.
function(tormal_say_left_out)
  get_property(english GLOBAL PROPERTY tormal_left_out_en)
  get_property(russian GLOBAL PROPERTY tormal_left_out_ru)
  set(file ${PROJECT_BINARY_DIR}/left_out)
  list(JOIN english "\n" english)
  list(JOIN russian "\n" russian)
  file(WRITE ${file}.en "${english}")
  file(WRITE ${file}.ru "${russian}")
  if(english STREQUAL "")
    return()
  endif()
  add_custom_target(tormal_left_out ALL
    COMMAND ${CMAKE_COMMAND} -DFILE=${file} -P
            ${PROJECT_SOURCE_DIR}/cmake/say_left_out.cmake
    VERBATIM)
endfunction()
