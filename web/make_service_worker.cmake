# Writes the page's service worker (SITE/sw.js from page/sw.js.in) once
# every other file of the page is in SITE: the files it keeps, and the
# release it keeps them for, named by VERSION and a digest of their
# contents, so that any change to the page is a new release.
# Usage: cmake -DSITE=... -DVERSION=... -P make_service_worker.cmake
file(GLOB_RECURSE names LIST_DIRECTORIES false RELATIVE "${SITE}" "${SITE}/*")
list(REMOVE_ITEM names sw.js)
list(SORT names)
set(digests "")
set(files "'./'")
foreach(name IN LISTS names)
  file(SHA256 "${SITE}/${name}" digest)
  string(APPEND digests "${digest} ${name}\n")
  string(APPEND files ", '${name}'")
endforeach()
string(SHA256 digest "${digests}")
string(SUBSTRING "${digest}" 0 12 digest)
set(release "${VERSION}-${digest}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/page/sw.js.in "${SITE}/sw.js" @ONLY)
