# What a build leaves out for want of a tool. On a developer's machine that
# is a warning naming the tool, and the rest still builds and tests. CI
# (CI=true) promises that every test ran, so there it stops the configuring
# instead, naming the same tool.

function(tormal_left_out text)
  if("$ENV{CI}" STREQUAL "true")
    message(FATAL_ERROR "${text}\nWith CI=true nothing may be left out: \
install what is named above (sh tools/deps ci).")
  else()
    message(WARNING "${text}")
  endif()
endfunction()
