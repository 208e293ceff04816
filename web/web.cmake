# The web build: the game as WebAssembly with its JavaScript host
# (tormal.js, tormal.wasm), which Node runs as a console program, and the
# web page that shows it as text with a field for the answer (the
# web_page target, in site/), packed as tormal-<version>-web.zip by cpack.

set(web_dir ${CMAKE_CURRENT_LIST_DIR})
set(host_scripts ${web_dir}/host/load_in_node.js ${web_dir}/host/runner.js
                 ${web_dir}/host/node_io.js)
# The program waits for its host's answers without blocking the host's
# event loop (Asyncify), so that Ctrl+C is still taken while it waits. It
# is built as a factory (createTormal) that runTormal() starts once per
# game, and that `node tormal.js` starts at once.
set(game_link_options
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=16384
  -sMODULARIZE -sEXPORT_NAME=createTormal -sINVOKE_RUN=0
  -sEXPORTED_FUNCTIONS=_main -sEXPORTED_RUNTIME_METHODS=ccall
  -sENVIRONMENT=web,node -sFILESYSTEM=0
  "SHELL:--extern-post-js ${web_dir}/host/runner.js"
  "SHELL:--extern-post-js ${web_dir}/host/node_io.js")
target_link_options(tormal PRIVATE ${game_link_options})
set_target_properties(tormal PROPERTIES LINK_DEPENDS "${host_scripts}")

# The same game as plain JavaScript, tormal-no-wasm.js, for a browser that
# refuses to compile WebAssembly (Safari 15 under the page's policy, which
# knows no 'wasm-unsafe-eval'; an iPhone in Lockdown Mode): the page asks
# for it only there.
add_executable(tormal_no_wasm ${PROJECT_SOURCE_DIR}/game/tormal_main.cc)
target_link_libraries(tormal_no_wasm PRIVATE tormal_core)
target_link_options(tormal_no_wasm PRIVATE ${game_link_options} -sWASM=0
  "SHELL:--memory-init-file 0")
set_target_properties(tormal_no_wasm PROPERTIES
  OUTPUT_NAME tormal-no-wasm LINK_DEPENDS "${host_scripts}")

# The browser tests' puppeteer-core and axe-core come from npm at the
# versions in the lock file.
find_program(TORMAL_NPM npm)
if(NOT TORMAL_NPM)
  tormal_left_out("npm not found: no web page, only `node tormal.js` \
(Debian: apt-get install npm, as root)"
    RUSSIAN "npm не найден: страницы нет, есть только `node tormal.js` \
(Debian: apt-get install npm от root)")
  return()
endif()
set(npm_dir ${PROJECT_BINARY_DIR}/npm)
set(npm_stamp ${npm_dir}/node_modules/.package-lock.json)
add_custom_command(
  OUTPUT ${npm_stamp}
  COMMAND ${CMAKE_COMMAND} -E copy ${web_dir}/package.json
          ${web_dir}/package-lock.json ${web_dir}/.npmrc ${npm_dir}
  COMMAND ${TORMAL_NPM} ci --no-audit --no-fund --loglevel=error
  WORKING_DIRECTORY ${npm_dir}
  DEPENDS ${web_dir}/package.json ${web_dir}/package-lock.json
  COMMENT "Installing the browser tests' packages from the lock file"
  VERBATIM)
file(MAKE_DIRECTORY ${npm_dir})

set(site ${PROJECT_BINARY_DIR}/site)
include(${web_dir}/page/files.cmake)
set(page_files ${TORMAL_PAGE_SOURCES})
list(TRANSFORM page_files PREPEND ${web_dir}/page/)
set(page_scripts ${TORMAL_PAGE_SCRIPTS})
list(TRANSFORM page_scripts PREPEND ${web_dir}/page/)
# The icons are drawn when the page is assembled (emscripten brings Python).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_target(web_page ALL
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${site}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${site}
  COMMAND ${CMAKE_COMMAND} -E copy ${page_files} $<TARGET_FILE:tormal>
          $<TARGET_FILE_DIR:tormal>/tormal.wasm
          $<TARGET_FILE:tormal_no_wasm> ${site}
  COMMAND ${CMAKE_COMMAND} -E cat ${page_scripts} > ${site}/page-bundle.js
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/LICENSE
          ${site}/LICENSE.txt
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/packaging/draw_icons.py ${site}
  # Last: the service worker names every other file.
  COMMAND ${CMAKE_COMMAND} -DSITE=${site} -DVERSION=${PROJECT_VERSION}
          -P ${web_dir}/make_service_worker.cmake
  DEPENDS tormal tormal_no_wasm ${page_files} ${page_scripts}
          ${PROJECT_SOURCE_DIR}/packaging/draw_icons.py
          ${web_dir}/page/sw.js.in ${web_dir}/make_service_worker.cmake
  COMMENT "Assembling the web page in site/"
  VERBATIM)
add_custom_target(web_npm ALL DEPENDS ${npm_stamp})

# The zip: the page in one folder, the same bytes from one commit.
install(DIRECTORY ${site}/ DESTINATION .)
set(CPACK_PACKAGE_FILE_NAME tormal-${PROJECT_VERSION}-web)
include(${PROJECT_SOURCE_DIR}/packaging/zip.cmake)
include(CPack)

# Node, as emscripten's toolchain found it to run the test programs.
set(node ${CMAKE_CROSSCOMPILING_EMULATOR})
find_program(TORMAL_CHROMIUM NAMES chromium chromium-browser)
find_program(TORMAL_FIREFOX NAMES firefox-esr firefox)
find_program(TORMAL_WEBKIT_DRIVER WebKitWebDriver)
find_program(TORMAL_XVFB Xvfb)

# The line discipline, the colour splitter, the page's opening and the
# host's interrupt under Node's test runner, and the page in headless
# Chromium and Firefox and in WebKit under Xvfb, served from 127.0.0.1; the last screen of a game in
# Chromium is kept as web-screenshot.png.
if(BUILD_TESTING)
  foreach(unit line_discipline colour_split dashed_words font_fit keys
               opening_skip scrollback texts screen_view answer_field session
               loader)
    add_test(NAME web_${unit} COMMAND ${node} ${web_dir}/page/${unit}_test.js)
  endforeach()
  add_test(NAME web_page_opening
           COMMAND ${node} ${web_dir}/page/opening_test.js
                   $<TARGET_FILE:tormal>)
  add_test(NAME web_host_interrupt
           COMMAND ${node} ${web_dir}/host/runner_test.js)
  if(TORMAL_CHROMIUM)
    add_test(NAME web_page_in_chromium
             COMMAND ${CMAKE_COMMAND} -E env TORMAL_NPM_DIR=${npm_dir}
                     TORMAL_CHROMIUM=${TORMAL_CHROMIUM}
                     TORMAL_SCREENSHOT=${PROJECT_BINARY_DIR}/web-screenshot.png
                     ${node} ${web_dir}/tests/page_test.mjs ${site})
    set_tests_properties(web_page_in_chromium PROPERTIES TIMEOUT 900)
  else()
    tormal_left_out("Chromium not found: the web page is not tested in it \
(Debian: apt-get install chromium, as root)"
      RUSSIAN "Chromium не найден: страница в нём не проверяется \
(Debian: apt-get install chromium от root)")
  endif()
  if(TORMAL_FIREFOX)
    add_test(NAME web_page_in_firefox
             COMMAND ${CMAKE_COMMAND} -E env TORMAL_NPM_DIR=${npm_dir}
                     TORMAL_BROWSER=firefox TORMAL_FIREFOX=${TORMAL_FIREFOX}
                     ${node} ${web_dir}/tests/page_test.mjs ${site})
    set_tests_properties(web_page_in_firefox PROPERTIES TIMEOUT 900)
  else()
    tormal_left_out("Firefox not found: the web page is not tested in it \
(Debian: apt-get install firefox-esr, as root)"
      RUSSIAN "Firefox не найден: страница в нём не проверяется \
(Debian: apt-get install firefox-esr от root)")
  endif()
  if(TORMAL_WEBKIT_DRIVER AND TORMAL_XVFB)
    add_test(NAME web_page_in_webkit
             COMMAND ${CMAKE_COMMAND} -E env TORMAL_NPM_DIR=${npm_dir}
                     TORMAL_BROWSER=webkit
                     TORMAL_WEBKIT_DRIVER=${TORMAL_WEBKIT_DRIVER}
                     sh ${PROJECT_SOURCE_DIR}/tests/own_display.sh
                     -s "-screen 0 2560x1600x24"
                     ${node} ${web_dir}/tests/page_test.mjs ${site})
    set_tests_properties(web_page_in_webkit PROPERTIES TIMEOUT 900)
  else()
    tormal_left_out("WebKitWebDriver or Xvfb not found: the web page is \
not tested in WebKit (Debian: apt-get install webkit2gtk-driver xvfb, as root)"
      RUSSIAN "WebKitWebDriver или Xvfb не найден: страница не проверяется \
в WebKit (Debian: apt-get install webkit2gtk-driver xvfb от root)")
  endif()
endif()

# The page's cost: its size and the moment of play on a slowed-down phone
# (web/bench/page_load.mjs), then what a paste of 1,000 to 100,000 lines
# costs in Chromium and in Firefox (web/bench/paste.mjs), what one line of
# up to 10,000,000 characters costs in each engine (web/bench/long_line.mjs),
# and a tab's next game after a new release (web/bench/release.mjs),
# printed; `cmake --build <dir> --target web_bench`.
set(webkit_long_line)
if(TORMAL_WEBKIT_DRIVER AND TORMAL_XVFB_RUN)
  set(webkit_long_line
      COMMAND ${CMAKE_COMMAND} -E env TORMAL_NPM_DIR=${npm_dir}
              TORMAL_BROWSER=webkit TORMAL_WEBKIT_DRIVER=${TORMAL_WEBKIT_DRIVER}
              ${TORMAL_XVFB_RUN} -a -s "-screen 0 2560x1600x24"
              ${node} ${web_dir}/bench/long_line.mjs ${site})
endif()
add_custom_target(web_bench
  COMMAND ${CMAKE_COMMAND} -E env TORMAL_NPM_DIR=${npm_dir}
          TORMAL_CHROMIUM=${TORMAL_CHROMIUM}
          ${node} ${web_dir}/bench/page_load.mjs ${site}
  COMMAND ${CMAKE_COMMAND} -E env TORMAL_NPM_DIR=${npm_dir}
          TORMAL_CHROMIUM=${TORMAL_CHROMIUM}
          ${node} ${web_dir}/bench/paste.mjs ${site}
  COMMAND ${CMAKE_COMMAND} -E env TORMAL_NPM_DIR=${npm_dir}
          TORMAL_BROWSER=firefox TORMAL_FIREFOX=${TORMAL_FIREFOX}
          ${node} ${web_dir}/bench/paste.mjs ${site}
  COMMAND ${CMAKE_COMMAND} -E env TORMAL_NPM_DIR=${npm_dir}
          TORMAL_CHROMIUM=${TORMAL_CHROMIUM}
          ${node} ${web_dir}/bench/long_line.mjs ${site}
  COMMAND ${CMAKE_COMMAND} -E env TORMAL_NPM_DIR=${npm_dir}
          TORMAL_BROWSER=firefox TORMAL_FIREFOX=${TORMAL_FIREFOX}
          ${node} ${web_dir}/bench/long_line.mjs ${site}
  ${webkit_long_line}
  COMMAND ${CMAKE_COMMAND} -E env TORMAL_NPM_DIR=${npm_dir}
          TORMAL_CHROMIUM=${TORMAL_CHROMIUM}
          ${node} ${web_dir}/bench/release.mjs ${site}
  DEPENDS web_page web_npm
  USES_TERMINAL
  VERBATIM)

# The page on a simulated mid-range phone beside its floor, by Lighthouse
# (web/bench/lighthouse.mjs), installed apart from the tests' packages from
# web/bench's own lock file, and printed; `cmake --build <dir> --target
# web_lighthouse`.
set(bench_npm_dir ${PROJECT_BINARY_DIR}/bench-npm)
set(bench_npm_stamp ${bench_npm_dir}/node_modules/.package-lock.json)
add_custom_command(
  OUTPUT ${bench_npm_stamp}
  COMMAND ${CMAKE_COMMAND} -E copy ${web_dir}/bench/package.json
          ${web_dir}/bench/package-lock.json ${web_dir}/.npmrc ${bench_npm_dir}
  COMMAND ${TORMAL_NPM} ci --no-audit --no-fund --loglevel=error
  WORKING_DIRECTORY ${bench_npm_dir}
  DEPENDS ${web_dir}/bench/package.json ${web_dir}/bench/package-lock.json
  COMMENT "Installing Lighthouse from web/bench's lock file"
  VERBATIM)
file(MAKE_DIRECTORY ${bench_npm_dir})
add_custom_target(web_lighthouse
  COMMAND ${CMAKE_COMMAND} -E env TORMAL_BENCH_NPM_DIR=${bench_npm_dir}
          TORMAL_CHROMIUM=${TORMAL_CHROMIUM}
          ${node} ${web_dir}/bench/lighthouse.mjs ${site} 5
  DEPENDS web_page ${bench_npm_stamp}
  USES_TERMINAL
  VERBATIM)

# The page's scripts and the host's runner.js under mutation testing
# (Stryker, from web/bench's lock file): each with its Node test, copied
# into a folder of their own where Stryker changes them one operator or
# constant at a time and runs the tests on each; the mutants the tests
# kill, the score, and each survivor printed. page.js, the wiring, is left
# out: only the browser tests reach it. `cmake --build <dir> --target
# web_mutation`; it measures, so CI does not run it.
set(mutation_dir ${PROJECT_BINARY_DIR}/mutation)
set(mutated_page colour_split dashed_words keys line_discipline font_fit
    opening scrollback texts screen_view answer_field session loader)
set(mutated_copies ${web_dir}/page/fake_dom.js)
foreach(name IN LISTS mutated_page)
  list(APPEND mutated_copies ${web_dir}/page/${name}.js)
endforeach()
foreach(test colour_split dashed_words keys line_discipline font_fit
        opening_skip scrollback texts screen_view answer_field session loader)
  list(APPEND mutated_copies ${web_dir}/page/${test}_test.js)
endforeach()
file(MAKE_DIRECTORY ${mutation_dir})
add_custom_target(web_mutation
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${mutation_dir}/page ${mutation_dir}/host
  COMMAND ${CMAKE_COMMAND} -E make_directory ${mutation_dir}/page
          ${mutation_dir}/host
  COMMAND ${CMAKE_COMMAND} -E copy ${mutated_copies} ${mutation_dir}/page
  COMMAND ${CMAKE_COMMAND} -E copy ${web_dir}/host/runner.js
          ${web_dir}/host/runner_test.js ${mutation_dir}/host
  COMMAND ${CMAKE_COMMAND} -E copy ${web_dir}/bench/stryker.config.json
          ${mutation_dir}
  COMMAND ${node}
          ${bench_npm_dir}/node_modules/@stryker-mutator/core/bin/stryker.js run
  WORKING_DIRECTORY ${mutation_dir}
  DEPENDS ${bench_npm_stamp}
  USES_TERMINAL
  VERBATIM)
