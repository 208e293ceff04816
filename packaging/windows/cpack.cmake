# The Windows packages, built with cpack (or the windows preset):
# tormal-<version>-win64.zip with tormal.exe, its README and the licence in
# one folder of the same name, and tormal-<version>-win64.msi, the
# installer of the same files (make_packages.cmake). strip writes
# SOURCE_DATE_EPOCH into the executable's header, which zip.cmake hands it.

set(CPACK_PACKAGE_FILE_NAME tormal-${PROJECT_VERSION}-win64)
set(CPACK_STRIP_FILES ON)
include(${CMAKE_CURRENT_LIST_DIR}/../zip.cmake)
set(CPACK_EXTERNAL_PACKAGE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/make_packages.cmake)
# The installer: a product code of its own for each version, the same
# from every build of it; the upgrade code, which never changes, is in
# tormal.wxs. Its package code and Russian texts are written by
# make_packages.cmake.
find_program(CPACK_TORMAL_WIXL wixl)
find_program(CPACK_TORMAL_MSIBUILD msibuild)
if(NOT CPACK_TORMAL_WIXL OR NOT CPACK_TORMAL_MSIBUILD)
  message(WARNING "wixl or msibuild not found: no Windows installer \
(Debian: sudo apt-get install wixl msitools)")
endif()
set(CPACK_TORMAL_MSI_NAME "Тормаль")
set(CPACK_TORMAL_MSI_DESCRIPTION "Тормаль — игра в камешки")
set(CPACK_TORMAL_MSI_DOWNGRADE "Уже установлена более новая версия игры.")
find_program(CPACK_TORMAL_FAKETIME faketime)
if(NOT CPACK_TORMAL_FAKETIME)
  message(WARNING "faketime not found: the Windows installer holds the time \
it was built, and no two builds are the same bytes (Debian: sudo apt-get \
install faketime)")
endif()
string(UUID CPACK_TORMAL_PRODUCT_CODE
       NAMESPACE 6B7C0B0E-4D8F-4A77-9A1D-2F4D3C1B8E51
       NAME "tormal PRODUCT ${PROJECT_VERSION}" TYPE SHA1 UPPER)
set(CPACK_PACKAGE_VENDOR "The tormal authors")
set(CPACK_TORMAL_ICO ${TORMAL_ICO})
include(CPack)

if(BUILD_TESTING AND CPACK_TORMAL_WIXL AND CPACK_TORMAL_MSIBUILD
   AND CPACK_TORMAL_FAKETIME)
  add_test(NAME msi_holds_no_build_time
           COMMAND ${CMAKE_COMMAND}
                   -DCPACK_CONFIG=${PROJECT_BINARY_DIR}/CPackConfig.cmake
                   -DWORK=${PROJECT_BINARY_DIR}/msi_time_test
                   -P ${CMAKE_CURRENT_LIST_DIR}/msi_time_test.cmake)
endif()
