# Run by cpack (the External generator) for Windows: the zip, as
# make_zip.cmake packs it, then the installer from the same staged files
# and the icon, built by wixl (packaging/windows/tormal.wxs).
include(${CMAKE_CURRENT_LIST_DIR}/../make_zip.cmake)
set(zip "${CPACK_EXTERNAL_BUILT_PACKAGES}")
if(NOT CPACK_TORMAL_WIXL OR NOT CPACK_TORMAL_MSIBUILD)
  return()
endif()
set(msi "${CPACK_PACKAGE_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.msi")
file(REMOVE "${msi}")
file(COPY "${CPACK_TORMAL_ICO}" DESTINATION "${CPACK_TEMPORARY_DIRECTORY}")

# wixl writes the time it runs into the summary: it runs at the time every
# package is given (SOURCE_DATE_EPOCH, by way of zip.cmake), under faketime,
# on a clock that stands still. A clock that starts there and runs on would
# write a later second whenever wixl is slow to start.
set(at_source_date)
if(CPACK_TORMAL_FAKETIME)
  string(TIMESTAMP source_date "%Y-%m-%d %H:%M:%S" UTC)
  set(at_source_date
      ${CMAKE_COMMAND} -E env TZ=UTC
      "${CPACK_TORMAL_FAKETIME}" -f "${source_date}")
endif()
execute_process(
  COMMAND ${at_source_date} "${CPACK_TORMAL_WIXL}" --arch x64
          --define Version=${CPACK_PACKAGE_VERSION}
          --define ProductCode=${CPACK_TORMAL_PRODUCT_CODE}
          --output "${msi}" "${CMAKE_CURRENT_LIST_DIR}/tormal.wxs"
  WORKING_DIRECTORY "${CPACK_TEMPORARY_DIRECTORY}"
  COMMAND_ERROR_IS_FATAL ANY)

# wixl 0.101 leaves the database in codepage 0, ASCII, which cannot hold a
# Russian text, and writes a new package code every time. The database is
# set to Cyrillic (1251), the stand-ins of tormal.wxs become the texts a
# player reads, and the package code is derived from what the package
# holds: two builds that differ get codes that differ, one build the same
# code every time.
set(contents)
foreach(file tormal.exe README.txt LICENSE.txt tormal.ico)
  file(SHA256 "${CPACK_TEMPORARY_DIRECTORY}/${file}" sha)
  string(APPEND contents " ${file} ${sha}")
endforeach()
file(SHA256 "${CMAKE_CURRENT_LIST_DIR}/tormal.wxs" sha)
string(UUID package_code NAMESPACE 6B7C0B0E-4D8F-4A77-9A1D-2F4D3C1B8E51
       NAME "tormal package ${CPACK_PACKAGE_VERSION}${contents} tormal.wxs ${sha}"
       TYPE SHA1 UPPER)
# The summary's strings are stored as they are given, and Windows reads
# them in the code page the summary declares, 1251.
execute_process(
  COMMAND sh -c "printf %s \"$0\" | iconv -f UTF-8 -t CP1251"
          "${CPACK_TORMAL_MSI_DESCRIPTION}"
  OUTPUT_VARIABLE summary_subject
  COMMAND_ERROR_IS_FATAL ANY)
set(codepage "${CPACK_TEMPORARY_DIRECTORY}/_ForceCodepage.idt")
file(WRITE "${codepage}" "\r\n\r\n1251\t_ForceCodepage\r\n")
execute_process(
  COMMAND "${CPACK_TORMAL_MSIBUILD}" "${msi}" -i "${codepage}"
          -q "UPDATE `Property` SET `Value`='${CPACK_TORMAL_MSI_NAME}'
              WHERE `Property`='ProductName'"
          -q "UPDATE `Shortcut` SET `Name`='${CPACK_TORMAL_MSI_NAME}',
              `Description`='${CPACK_TORMAL_MSI_DESCRIPTION}'
              WHERE `Shortcut`='StartMenuShortcut'"
          -q "UPDATE `LaunchCondition`
              SET `Description`='${CPACK_TORMAL_MSI_DOWNGRADE}'
              WHERE `Condition`='NOT WIX_DOWNGRADE_DETECTED'"
          -s "${summary_subject}" "${CPACK_PACKAGE_VENDOR}"
             "x64;1049" "{${package_code}}"
  COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE "${codepage}" "${CPACK_TEMPORARY_DIRECTORY}/tormal.ico")
set(CPACK_EXTERNAL_BUILT_PACKAGES "${zip};${msi}")
