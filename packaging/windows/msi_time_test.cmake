# Builds the installer twice from the same staged files, the second time
# with wixl started two seconds late, as on a loaded machine, and fails
# unless both are the same bytes: nothing the installer holds may depend
# on how long its build took.
#
# Usage: cmake -DCPACK_CONFIG=<tree>/CPackConfig.cmake -DWORK=<dir>
#              -P msi_time_test.cmake
include(${CPACK_CONFIG})
include(${CPACK_PROJECT_CONFIG_FILE})
file(REMOVE_RECURSE "${WORK}")
file(CONFIGURE OUTPUT "${WORK}/late_wixl" CONTENT
     "#!/bin/sh\nsleep 2\nexec '${CPACK_TORMAL_WIXL}' \"$@\"\n" @ONLY)
file(CHMOD "${WORK}/late_wixl" FILE_PERMISSIONS OWNER_READ OWNER_EXECUTE)

set(CPACK_PACKAGE_DIRECTORY "${WORK}")
set(CPACK_TEMPORARY_DIRECTORY "${WORK}/staged/${CPACK_PACKAGE_FILE_NAME}")
set(msi "${WORK}/${CPACK_PACKAGE_FILE_NAME}.msi")
foreach(build prompt late)
  file(REMOVE_RECURSE "${WORK}/staged")
  foreach(file tormal.exe README.txt LICENSE.txt)
    file(WRITE "${CPACK_TEMPORARY_DIRECTORY}/${file}" "${file}\n")
  endforeach()
  include(${CMAKE_CURRENT_LIST_DIR}/make_packages.cmake)
  file(RENAME "${msi}" "${WORK}/${build}.msi")
  set(CPACK_TORMAL_WIXL "${WORK}/late_wixl")
endforeach()

file(SHA256 "${WORK}/prompt.msi" prompt)
file(SHA256 "${WORK}/late.msi" late)
if(NOT prompt STREQUAL late)
  foreach(build prompt late)
    execute_process(COMMAND msiinfo suminfo "${WORK}/${build}.msi"
                    COMMAND grep -a -e Created -e "Last saved"
                    OUTPUT_VARIABLE ${build}_times)
  endforeach()
  message(FATAL_ERROR "the installer built late differs from the one built \
at once:\n${prompt_times}against\n${late_times}")
endif()
message(STATUS "the same installer both times: ${prompt}")
