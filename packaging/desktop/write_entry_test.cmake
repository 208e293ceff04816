# How a path becomes one argument of the menu entry's Exec key, for paths
# plain and awkward. Run with cmake -P.
include(${CMAKE_CURRENT_LIST_DIR}/write_entry.cmake)
set(cases
  "/usr/games/tormal" "/usr/games/tormal"
  "/home/a b/tormal" "\"/home/a b/tormal\""
  "/x/50%/y" "/x/50%%/y"
  "/q\"u$o`te\\s" "\"/q\\\\\"u\\\\$o\\\\`te\\\\\\\\s\""
  "/~me/it's" "\"/~me/it's\"")
while(cases)
  list(POP_FRONT cases path expected)
  tormal_exec_argument("${path}" argument)
  if(NOT argument STREQUAL expected)
    message(FATAL_ERROR "${path}: ${argument}, not ${expected}")
  endif()
endwhile()
