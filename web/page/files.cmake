# The web page's files: the one list that the build, the install test and
# the check of the zip read (the service worker keeps whatever the page's
# folder holds). `cmake -P web/page/files.cmake` prints the whole list.

# Copied from this folder as they are.
set(TORMAL_PAGE_SOURCES colour_split.js index.html line_discipline.js
    manifest.webmanifest page.css page.js README.txt)
# The whole page as the zip holds it, in sorted order.
set(TORMAL_PAGE_FILES ${TORMAL_PAGE_SOURCES} LICENSE.txt icon-192.png
    icon-512.png sw.js tormal.js tormal.wasm)
list(SORT TORMAL_PAGE_FILES)

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${TORMAL_PAGE_FILES})
endif()
