# The web page's files: the one list that the build, the install test and
# the check of the zip read (the service worker keeps whatever the page's
# folder holds). `cmake -P web/page/files.cmake` prints the whole list.

# Copied from this folder as they are.
set(TORMAL_PAGE_SOURCES index.html manifest.webmanifest page.css README.txt)
# The page's scripts, joined in this order into one, page-bundle.js, so
# that a phone asks for one file rather than thirteen: each defines what
# those after it use, and page.js, the wiring, comes last.
set(TORMAL_PAGE_SCRIPTS colour_split.js dashed_words.js keys.js
    line_discipline.js font_fit.js opening.js scrollback.js texts.js
    screen_view.js answer_field.js session.js loader.js page.js)
# The whole page as the zip holds it, in sorted order.
set(TORMAL_PAGE_FILES ${TORMAL_PAGE_SOURCES} LICENSE.txt icon-192.png
    icon-512.png page-bundle.js sw.js tormal-no-wasm.js tormal.js tormal.wasm)
list(SORT TORMAL_PAGE_FILES)

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${TORMAL_PAGE_FILES})
endif()
