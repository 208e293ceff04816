# The time written into every package and archive, so that two builds of
# one commit give the same bytes: SOURCE_DATE_EPOCH from the environment,
# else the last commit's time, else, in a source release, which has no git,
# the time of its files, which is that commit's too.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(CPACK_TORMAL_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
  execute_process(
    COMMAND git log -1 --format=%ct
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE CPACK_TORMAL_SOURCE_DATE_EPOCH
    RESULT_VARIABLE status
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT status EQUAL 0 OR NOT CPACK_TORMAL_SOURCE_DATE_EPOCH)
    file(TIMESTAMP ${PROJECT_SOURCE_DIR}/CMakeLists.txt
         CPACK_TORMAL_SOURCE_DATE_EPOCH "%s" UTC)
  endif()
endif()
