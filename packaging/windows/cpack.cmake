# The Windows zip, built with cpack (or the windows preset):
# tormal-<version>-win64.zip with tormal.exe, its README and the licence in
# one folder of the same name. strip writes SOURCE_DATE_EPOCH into the
# executable's header, which zip.cmake hands it.

set(CPACK_PACKAGE_FILE_NAME tormal-${PROJECT_VERSION}-win64)
set(CPACK_STRIP_FILES ON)
include(${CMAKE_CURRENT_LIST_DIR}/../zip.cmake)
include(CPack)
