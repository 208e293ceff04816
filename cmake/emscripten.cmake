# WebAssembly with Debian's emscripten; test programs run under Node.
#
# emcc's JavaScript optimizer needs the acorn parser, which Debian installs
# as a Node module (node-acorn) outside Node's default search path.

include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

find_path(TORMAL_NODE_MODULES acorn
          PATHS /usr/share/nodejs /usr/lib/nodejs
          NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
if(TORMAL_NODE_MODULES)
  set(CMAKE_CXX_LINKER_LAUNCHER
      ${CMAKE_COMMAND} -E env NODE_PATH=${TORMAL_NODE_MODULES})
endif()
