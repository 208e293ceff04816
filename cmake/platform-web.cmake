# WebAssembly (emscripten): every read and write goes to a JavaScript host,
# Node's standard streams or the web page (web/host/), which
# also answers Ctrl+C. Packed as a zip of the page.

set(tormal_platform_sources
  platform/terminal_setup_web.cc
  platform/interrupt_web.cc
  platform/std_streams_web.cc
  platform/confine_none.cc
  platform/window_none.cc)

# emscripten leaves C++ exceptions off unless asked; the program reports an
# output error by one.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Every program, the tests too, finds its WebAssembly under Node, and takes
# the memory it needs rather than a fixed 16 MiB.
add_link_options(-sALLOW_MEMORY_GROWTH
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/host/load_in_node.js")

macro(tormal_platform_install)
  # The page, its zip and its tests.
  include(web/web.cmake)
endmacro()
