# The web build: the game as WebAssembly with its JavaScript host
# (tormal.js, tormal.wasm), which Node runs as a console program.

set(web_dir ${CMAKE_CURRENT_LIST_DIR})
set(host_scripts ${web_dir}/host/load_in_node.js ${web_dir}/host/runner.js
                 ${web_dir}/host/node_io.js)
# The program waits for its host's answers without blocking the host's
# event loop (Asyncify), so that Ctrl+C is still taken while it waits. It
# is built as a factory (createTormal) that runTormal() starts once per
# game, and that `node tormal.js` starts at once.
target_link_options(tormal PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=16384
  -sMODULARIZE -sEXPORT_NAME=createTormal -sINVOKE_RUN=0
  -sEXPORTED_FUNCTIONS=_main -sEXPORTED_RUNTIME_METHODS=ccall
  -sENVIRONMENT=web,node -sFILESYSTEM=0
  "SHELL:--extern-post-js ${web_dir}/host/runner.js"
  "SHELL:--extern-post-js ${web_dir}/host/node_io.js")
set_target_properties(tormal PROPERTIES LINK_DEPENDS "${host_scripts}")
