# The portable Linux build: tormal-<version>-linux-<arch>.tar.gz, one
# folder with a game linked fully statically (no program interpreter, no
# shared library, so it runs on any distribution whatever its C library),
# the launcher, menu entry, icons and metadata of the desktop's menu, the
# manual pages, a README in Russian and English, and the licence. Made
# by the target portable_tarball, with every time the last commit's.

include(CheckLinkerFlag)
# A static position-independent executable keeps address randomization.
check_linker_flag(CXX -static-pie tormal_linker_accepts_static_pie)
check_linker_flag(CXX -static tormal_linker_accepts_static)
if(tormal_linker_accepts_static_pie AND CMAKE_POSITION_INDEPENDENT_CODE)
  set(static_flag -static-pie)
elseif(tormal_linker_accepts_static)
  set(static_flag -static)
else()
  message(STATUS "No static linking here: no portable build")
  return()
endif()

add_executable(tormal_portable EXCLUDE_FROM_ALL game/tormal_main.cc)
set_target_properties(tormal_portable PROPERTIES
  OUTPUT_NAME tormal
  RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/portable)
if(static_flag STREQUAL "-static")
  set_target_properties(tormal_portable PROPERTIES
    POSITION_INDEPENDENT_CODE OFF)
endif()
# The flag goes last on the link line, after CMake's own -pie or -no-pie,
# which would otherwise have the game linked dynamically after all.
target_link_libraries(tormal_portable PRIVATE tormal_core ${static_flag})

# The launcher that the menu entry starts, linked the same way, with the
# entry, its icons and metadata, for a player to add to the menu by hand
# (the README's line), where there is python3 to draw the icons.
set(desktop_args)
set(desktop_depends)
if(tormal_desktop)
  add_executable(tormal_window_portable EXCLUDE_FROM_ALL game/window_main.cc)
  set_target_properties(tormal_window_portable PROPERTIES
    OUTPUT_NAME tormal-window
    RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/portable)
  if(static_flag STREQUAL "-static")
    set_target_properties(tormal_window_portable PROPERTIES
      POSITION_INDEPENDENT_CODE OFF)
  endif()
  target_link_libraries(tormal_window_portable
    PRIVATE tormal_run_program ${static_flag})
  set(desktop_args $<TARGET_FILE:tormal_window_portable>
      ${PROJECT_BINARY_DIR}/desktop)
  set(desktop_depends tormal_window_portable desktop_icons)
endif()

# The architecture as `uname -m` names it (x86_64, aarch64, i686, ppc64le,
# riscv64, s390x). One tarball serves every 32-bit ARM board, "arm": the
# armel toolchain's, whose code and C library run on ARMv5TE and later; the
# armhf toolchain's need ARMv7 and would fail on a Raspberry Pi Zero or 1.
string(REGEX MATCH "^[^-]+" arch "${TORMAL_TARGET}")
if(arch STREQUAL "powerpc64le")
  set(arch ppc64le)
elseif(arch MATCHES "^arm")
  if(TORMAL_TARGET MATCHES "hf$")
    message(STATUS "No portable build for armhf: the arm one, from the armel \
toolchain, runs on every 32-bit ARM board")
    return()
  endif()
  set(arch arm)
endif()

set(name tormal-${PROJECT_VERSION}-linux-${arch})
add_custom_target(portable_tarball
  COMMAND ${CMAKE_COMMAND} -E env
          SOURCE_DATE_EPOCH=${CPACK_TORMAL_SOURCE_DATE_EPOCH}
          sh ${CMAKE_CURRENT_LIST_DIR}/make_tarball.sh
          ${artefacts_dir}/${name}.tar.gz ${name}
          $<TARGET_FILE:tormal_portable> ${CMAKE_STRIP}
          ${PROJECT_BINARY_DIR}/man/tormal.6
          ${PROJECT_BINARY_DIR}/man/ru/tormal.6
          ${CMAKE_CURRENT_LIST_DIR}/README.txt ${PROJECT_SOURCE_DIR}/LICENSE
          ${desktop_args}
  DEPENDS tormal_portable man_pages ${desktop_depends}
  VERBATIM)
