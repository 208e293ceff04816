# tormal.exe's resources (tormal.rc.in): the icon, drawn by the same script
# as the web page's, the version information from the project's version and
# licence, and the application manifest; compiled by windres.

enable_language(RC)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(resources_dir ${PROJECT_BINARY_DIR}/resources)
set(TORMAL_ICO ${resources_dir}/tormal.ico)
set(TORMAL_MANIFEST ${resources_dir}/tormal.manifest)
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE TORMAL_COPYRIGHT REGEX "^Copyright")
configure_file(${CMAKE_CURRENT_LIST_DIR}/tormal.manifest.in ${TORMAL_MANIFEST}
               @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/tormal.rc.in
               ${resources_dir}/tormal.rc @ONLY)
add_custom_command(
  OUTPUT ${TORMAL_ICO}
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/packaging/draw_icons.py
          --ico ${TORMAL_ICO}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/draw_icons.py
  COMMENT "Drawing tormal.ico"
  VERBATIM)
target_sources(tormal PRIVATE ${resources_dir}/tormal.rc)
set_source_files_properties(${resources_dir}/tormal.rc PROPERTIES
  OBJECT_DEPENDS "${TORMAL_ICO};${TORMAL_MANIFEST}")
# The script is UTF-8: the product's name and description are in Russian.
set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} --codepage=65001")
