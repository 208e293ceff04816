# What a tree configured without a test's tool says, and when: configuring
# warns of nothing (the play line configures so too), building the game
# alone says nothing, and building every target says what was left out, in
# English, and in Russian under a Russian locale. The tool taken away is
# ICU, the Unicode oracle test's.
#
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -P left_out_test.cmake

file(REMOVE_RECURSE ${WORK_DIR})
set(env ${CMAKE_COMMAND} -E env --unset=CI --unset=LC_ALL --unset=LC_MESSAGES)
execute_process(
  COMMAND ${env} ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}
          -DCMAKE_DISABLE_FIND_PACKAGE_ICU=ON
  OUTPUT_VARIABLE out ERROR_VARIABLE said RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "configuring failed:\n${said}")
endif()
if(said MATCHES "Warning")
  message(SEND_ERROR "configuring warned:\n${said}")
endif()

function(build target locale out)
  execute_process(
    COMMAND ${env} LANG=${locale} ${CMAKE_COMMAND} --build ${WORK_DIR}
            --target ${target}
    OUTPUT_VARIABLE built ERROR_VARIABLE said RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "building ${target} failed:\n${said}")
  endif()
  set(${out} "${built}${said}" PARENT_SCOPE)
endfunction()

build(tormal C.UTF-8 said)
if(said MATCHES "ICU|tests do not run")
  message(SEND_ERROR "building the game alone spoke of tests:\n${said}")
endif()
# Whatever else this machine lacks is said too, each on a line of its own.
build(tormal_left_out C.UTF-8 said)
if(NOT said MATCHES "Some tests do not run on this machine:\n(  - [^\n]*\n)*  - ICU not found")
  message(SEND_ERROR "building every target did not say ICU was missing:\n${said}")
endif()
build(tormal_left_out ru_RU.UTF-8 said)
if(NOT said MATCHES "На этой машине не запускаются некоторые тесты:\n(  - [^\n]*\n)*  - ICU не найден")
  message(SEND_ERROR "under a Russian locale it was not said in Russian:\n${said}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
