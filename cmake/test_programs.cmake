# How a GoogleTest program becomes ctest's tests, on every target.
#
# Natively each case is a test of its own, as GoogleTest names it. Under an
# emulator (Wine, qemu-user, Node) every process costs a tenth of a second
# and more to start, so a program runs as a few shards instead, each one
# process running a share of the cases, whose output names any case that
# fails; ctest runs the shards side by side. EACH_CASE keeps one process a
# case under an emulator too, for a program whose cases cannot share one.
# The GoogleTest header, which every test file includes, is compiled once
# for each program.

include(GoogleTest)
set(TORMAL_TEST_SHARDS 4 CACHE STRING
    "How many processes run each test program under an emulator")

function(tormal_add_gtest target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "EACH_CASE;NO_PRETTY_VALUES" "FILTER"
                        "PROPERTIES")
  target_precompile_headers(${target} PRIVATE <gtest/gtest.h>)
  set(options)
  if(CMAKE_CROSSCOMPILING AND TORMAL_WINE64)
    list(APPEND arg_PROPERTIES FIXTURES_REQUIRED wine)
    # Listing the cases under Wine first makes the Wine prefix.
    list(APPEND options DISCOVERY_TIMEOUT 120)
  endif()
  if(CMAKE_CROSSCOMPILING AND NOT arg_EACH_CASE)
    if(EMSCRIPTEN)
      target_link_options(${target} PRIVATE
        "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/tests/gtest_shard_env.js")
    endif()
    math(EXPR last "${TORMAL_TEST_SHARDS} - 1")
    foreach(shard RANGE ${last})
      set(name ${target}_shard_${shard})
      add_test(NAME ${name} COMMAND ${target})
      set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "GTEST_TOTAL_SHARDS=${TORMAL_TEST_SHARDS};GTEST_SHARD_INDEX=${shard}"
        ${arg_PROPERTIES})
    endforeach()
    return()
  endif()
  if(arg_NO_PRETTY_VALUES)
    list(APPEND options NO_PRETTY_VALUES)
  endif()
  # Under an emulator the cases are listed when ctest runs, not while
  # building.
  if(CMAKE_CROSSCOMPILING)
    list(APPEND options DISCOVERY_MODE PRE_TEST)
  endif()
  if(arg_FILTER)
    list(APPEND options TEST_FILTER ${arg_FILTER})
  endif()
  if(arg_PROPERTIES)
    list(APPEND options PROPERTIES ${arg_PROPERTIES})
  endif()
  gtest_discover_tests(${target} ${options})
endfunction()

# A folder's unit tests, added to the unit test program that tests/ makes;
# nothing where GoogleTest is missing (tests/ says so).
function(tormal_unit_test_sources)
  if(TARGET unit_tests)
    target_sources(unit_tests PRIVATE ${ARGN})
  endif()
endfunction()
