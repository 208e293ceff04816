# A zip made by cpack: <CPACK_PACKAGE_FILE_NAME>.zip, the installed files in
# one folder of that name, packed by make_zip.cmake (cpack's External
# generator) so that one commit gives the same bytes. Included once
# CPACK_PACKAGE_FILE_NAME is set, before include(CPack).

include(${CMAKE_CURRENT_LIST_DIR}/source_date.cmake)
find_program(CPACK_TORMAL_ZIP zip)
if(NOT CPACK_TORMAL_ZIP)
  message(WARNING "zip not found: cpack cannot pack \
${CPACK_PACKAGE_FILE_NAME}.zip (Debian: sudo apt-get install zip)")
endif()
set(CPACK_GENERATOR External)
set(CPACK_PACKAGE_NAME tormal)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack_source_date.cmake)
set(CPACK_EXTERNAL_ENABLE_STAGING ON)
set(CPACK_EXTERNAL_PACKAGE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/make_zip.cmake)
