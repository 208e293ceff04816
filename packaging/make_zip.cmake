# Run by cpack (the External generator): packs the staged files as
# <package file name>.zip (the web page's, the Windows game's), one folder
# of that name, reproducibly: the files in sorted order, each with the last
# commit's time, and no other times (Info-ZIP's -X: CMake's own archiver
# keeps the time each file's inode last changed, which no two builds share).
get_filename_component(parent "${CPACK_TEMPORARY_DIRECTORY}" DIRECTORY)
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${parent}"
     "${CPACK_TEMPORARY_DIRECTORY}/*")
list(SORT files)
# string(TIMESTAMP) formats SOURCE_DATE_EPOCH, which cpack's project config
# file (cpack_source_date.cmake, by way of zip.cmake) has set.
string(TIMESTAMP time "%Y-%m-%dT%H:%M:%SZ" UTC)
execute_process(COMMAND touch -d ${time} ${files}
                WORKING_DIRECTORY "${parent}"
                COMMAND_ERROR_IS_FATAL ANY)
set(zip "${CPACK_PACKAGE_DIRECTORY}/${CPACK_PACKAGE_FILE_NAME}.zip")
file(REMOVE "${zip}")
# A zip keeps local times: UTC, so that every machine writes the same.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env TZ=UTC
          ${CPACK_TORMAL_ZIP} -X -D -q -9 "${zip}" ${files}
  WORKING_DIRECTORY "${parent}"
  COMMAND_ERROR_IS_FATAL ANY)
set(CPACK_EXTERNAL_BUILT_PACKAGES "${zip}")
