# Plants each kind of mistake a new row of the system-call table or a new
# rule of the filter could bring, one at a time, in a scratch copy of the
# filter's sources, and compiles the filter's unit for this build's target
# each time: every mistake must stop the compile, naming the call and the
# architecture. The copy as it stands must compile, so that a failure for
# any other reason cannot pass for a caught mistake.
#
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -DCOMPILER=... "-DFLAGS=..."
#         -P seccomp_table_faults.cmake

foreach(variable SOURCE_DIR WORK_DIR COMPILER)
  if(NOT ${variable})
    message(FATAL_ERROR "${variable} is not set")
  endif()
endforeach()
separate_arguments(flags UNIX_COMMAND "${FLAGS}")

set(units confine.h confine_linux.cc seccomp_architectures.h
    seccomp_native_architecture.h seccomp_native_linux.h seccomp_program.h)
file(READ ${SOURCE_DIR}/platform/seccomp_architectures.h table)
file(READ ${SOURCE_DIR}/platform/seccomp_program.h program)

# The target's column, as the compiler's own macros name it.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(WRITE ${WORK_DIR}/which.cc
     "#include \"platform/seccomp_native_architecture.h\"\ncolumn TORMAL_SECCOMP_ARCH\n")
execute_process(
  COMMAND ${COMPILER} ${flags} -E -P -I${SOURCE_DIR} ${WORK_DIR}/which.cc
  OUTPUT_VARIABLE preprocessed ERROR_VARIABLE said RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT preprocessed MATCHES "column \"([a-z0-9]+)\"")
  message(FATAL_ERROR "cannot tell this target's column:\n${said}")
endif()
set(arch ${CMAKE_MATCH_1})
string(REGEX MATCHALL "\\{\"[a-z0-9]+\", 0x" named "${table}")
set(columns)
foreach(entry IN LISTS named)
  string(REGEX REPLACE "^\\{\"([a-z0-9]+)\".*" "\\1" name "${entry}")
  list(APPEND columns ${name})
endforeach()
list(FIND columns ${arch} column)
if(column LESS 0)
  message(FATAL_ERROR "the table has no column ${arch} (it has ${columns})")
endif()

# The numbers of one call's row, in the table's order.
function(row_numbers call out)
  if(NOT table MATCHES "X\\(${call}, ([^)]*)\\)")
    message(FATAL_ERROR "the table has no row for ${call}")
  endif()
  string(REPLACE "," ";" numbers "${CMAKE_MATCH_1}")
  set(cleaned)
  foreach(number IN LISTS numbers)
    string(STRIP "${number}" number)
    list(APPEND cleaned ${number})
  endforeach()
  set(${out} ${cleaned} PARENT_SCOPE)
endfunction()

# The table with this target's number in one call's row made `value`.
function(table_with call value out)
  row_numbers(${call} numbers)
  list(REMOVE_AT numbers ${column})
  list(INSERT numbers ${column} ${value})
  string(REPLACE ";" ", " numbers "${numbers}")
  string(REGEX REPLACE "X\\(${call}, [^)]*\\)" "X(${call}, ${numbers})"
         changed "${table}")
  set(${out} "${changed}" PARENT_SCOPE)
endfunction()

# Compiles the filter's unit with `file` (a name in platform/) holding
# `text`; `expected` is the error that must stop it, or "" for none.
function(try_case name file text expected)
  set(copy ${WORK_DIR}/${name})
  file(MAKE_DIRECTORY ${copy}/platform)
  foreach(unit IN LISTS units)
    file(COPY ${SOURCE_DIR}/platform/${unit} DESTINATION ${copy}/platform)
  endforeach()
  if(file)
    file(WRITE ${copy}/platform/${file} "${text}")
  endif()
  execute_process(
    COMMAND ${COMPILER} ${flags} -std=c++20 -fsyntax-only -I${copy}
            ${copy}/platform/confine_linux.cc
    OUTPUT_VARIABLE out ERROR_VARIABLE said RESULT_VARIABLE status)
  if(expected STREQUAL "")
    if(NOT status EQUAL 0)
      message(SEND_ERROR "${name}: the unplanted copy does not compile:\n${said}")
    endif()
  elseif(status EQUAL 0)
    message(SEND_ERROR "${name}: compiled for ${arch}; it must not")
  elseif(NOT said MATCHES "${expected}")
    message(SEND_ERROR "${name}: failed, but without naming it \
(\"${expected}\"):\n${said}")
  else()
    message(STATUS "${name}: stopped on ${arch}, as it must")
  endif()
endfunction()

try_case(unplanted "" "" "")

row_numbers(madvise numbers)
list(GET numbers ${column} number)
math(EXPR wrong "${number} + 1")
table_with(madvise ${wrong} changed)
try_case(wrong_number seccomp_architectures.h "${changed}"
         "number for madvise is not ${arch}'s")

table_with(read kNone changed)
try_case(none_where_the_target_has_one seccomp_architectures.h "${changed}"
         "number for read is not ${arch}'s")

# A number for a call this target lacks: a row the column already holds
# kNone in, where there is one, and else a call no target has.
set(lacked)
string(REGEX MATCHALL "X\\([a-z0-9_]+," rows "${table}")
foreach(row IN LISTS rows)
  string(REGEX REPLACE "X\\(([a-z0-9_]+)," "\\1" call "${row}")
  row_numbers(${call} numbers)
  list(GET numbers ${column} number)
  if(number STREQUAL "kNone")
    set(lacked ${call})
    break()
  endif()
endforeach()
if(lacked)
  table_with(${lacked} 400 changed)
else()
  set(lacked tormal_no_such_call)
  list(LENGTH columns count)
  string(REPEAT ", 400" ${count} numbers)
  string(REPLACE "X(exit," "X(${lacked}${numbers}) \\\n  X(exit,"
         changed "${table}")
endif()
try_case(number_where_the_target_has_none seccomp_architectures.h
         "${changed}" "number for ${lacked} is not ${arch}'s")

string(REPLACE "{Call::madvise}" "{Call::madvize}" changed "${program}")
if(changed STREQUAL program)
  message(FATAL_ERROR "no rule for madvise to misspell")
endif()
try_case(misspelled_rule seccomp_program.h "${changed}" "madvize")
