# Writes the desktop entry with the launcher and the game named by where
# they are installed: once when configuring, for the checks, and again
# by `cmake --install`, whose prefix may differ.

# A path as one argument of the entry's Exec key: quoted only where it
# holds a character that the key reserves (checkers such as rpmlint look
# for the program by the unquoted word), with backslash, double quote,
# backquote and dollar escaped inside the quotes; a percent sign doubled
# either way, since the key reads it as a field code.
function(tormal_exec_argument path out_var)
  string(REPLACE "%" "%%" path "${path}")
  if(NOT path MATCHES "[] \t\n\"'\\><~|&;$*?#()`[]")
    set(${out_var} "${path}" PARENT_SCOPE)
    return()
  endif()
  string(REPLACE "\\" "\\\\\\\\" path "${path}")
  foreach(character "\"" "`" "$")
    string(REPLACE "${character}" "\\\\${character}" path "${path}")
  endforeach()
  set(${out_var} "\"${path}\"" PARENT_SCOPE)
endfunction()

# Writes template (tormal.desktop.in) to out for an installation in
# prefix, with the launcher in launcher_dir and the game in games_dir, each
# taken relative to prefix unless absolute.
function(tormal_write_desktop_entry template out prefix launcher_dir games_dir)
  cmake_path(ABSOLUTE_PATH launcher_dir BASE_DIRECTORY "${prefix}")
  cmake_path(ABSOLUTE_PATH games_dir BASE_DIRECTORY "${prefix}")
  tormal_exec_argument("${launcher_dir}/tormal-window" launcher)
  tormal_exec_argument("${games_dir}/tormal" game)
  set(TORMAL_DESKTOP_EXEC "${launcher} ${game}")
  configure_file(${template} ${out} @ONLY)
endfunction()
