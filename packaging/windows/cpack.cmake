# The Windows zip, built with cpack (or the windows preset):
# tormal-<version>-win64.zip with tormal.exe, its README and the licence in
# one folder of the same name, packed by packaging/make_zip.cmake so that
# one commit gives the same bytes.

include(${CMAKE_CURRENT_LIST_DIR}/../source_date.cmake)
find_program(CPACK_TORMAL_ZIP zip)
if(NOT CPACK_TORMAL_ZIP)
  message(WARNING "zip not found: cpack cannot pack the game (Debian: sudo \
apt-get install zip)")
endif()
set(CPACK_GENERATOR External)
set(CPACK_PACKAGE_NAME tormal)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME tormal-${PROJECT_VERSION}-win64)
set(CPACK_STRIP_FILES ON)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/../cpack_source_date.cmake)
set(CPACK_EXTERNAL_ENABLE_STAGING ON)
set(CPACK_EXTERNAL_PACKAGE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/../make_zip.cmake)

include(CPack)
