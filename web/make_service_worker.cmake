# Writes the page's service worker (SITE/sw.js from page/sw.js.in) once
# every other file of the page is in SITE: the files it keeps, each with
# the SHA-256 digest of its bytes, so that it keeps only this release's;
# and the release they make, named by VERSION and a digest of them all and
# of the worker's own code, so that any change to the page is a new
# release. The page knows the release it belongs to: index.html names it
# in place of @release@ (the release's digest is taken over index.html as
# it was, with that marker).
# Usage: cmake -DSITE=... -DVERSION=... -P make_service_worker.cmake
cmake_minimum_required(VERSION 3.20)
file(GLOB_RECURSE names LIST_DIRECTORIES false RELATIVE "${SITE}" "${SITE}/*")
list(REMOVE_ITEM names sw.js)
list(SORT names)
# The worker's own code counts too: a worker that keeps the files
# otherwise is another release, with a cache of its own.
file(SHA256 "${CMAKE_CURRENT_LIST_DIR}/page/sw.js.in" digest)
set(digests "${digest} sw.js\n")
foreach(name IN LISTS names)
  file(SHA256 "${SITE}/${name}" digest)
  string(APPEND digests "${digest} ${name}\n")
endforeach()
string(SHA256 digest "${digests}")
string(SUBSTRING "${digest}" 0 12 digest)
set(release "${VERSION}-${digest}")

file(READ "${SITE}/index.html" index)
string(FIND "${index}" "@release@" marker)
if(marker EQUAL -1)
  message(FATAL_ERROR "index.html names no @release@ for the page to know")
endif()
string(REPLACE "@release@" "${release}" index "${index}")
file(WRITE "${SITE}/index.html" "${index}")

# What the page needs to play, fetched when the worker is installed; the
# rest (the game as plain JavaScript, where WebAssembly is refused, the
# larger icon, the licence and the notes) kept once the page asks for it.
# index.html is kept as the page's own address, ./, fetched once for both.
set(needed index.html page.css page-bundle.js tormal.js tormal.wasm
    manifest.webmanifest icon-192.png)
set(files "")
foreach(name IN LISTS names)
  file(SHA256 "${SITE}/${name}" digest)
  if(name STREQUAL "index.html")
    string(APPEND files "\n  './': {digest: '${digest}', needed: true},")
    set(needs false)
  elseif(name IN_LIST needed)
    set(needs true)
  else()
    set(needs false)
  endif()
  string(APPEND files "\n  '${name}': {digest: '${digest}', needed: ${needs}},")
endforeach()
foreach(name IN LISTS needed)
  if(NOT name IN_LIST names)
    message(FATAL_ERROR "the page has no ${name}, which it needs")
  endif()
endforeach()
set(files "${files}\n")
configure_file(${CMAKE_CURRENT_LIST_DIR}/page/sw.js.in "${SITE}/sw.js" @ONLY)
