# The Windows zip, built with `cpack -G ZIP` (or the windows preset):
# tormal-<version>-win64.zip with tormal.exe, its README and the licence in
# one folder of the same name.

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME tormal)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME tormal-${PROJECT_VERSION}-win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)

include(CPack)
