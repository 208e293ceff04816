# The Linux desktop's door: the menu entry (tormal.desktop), the icon in
# the hicolor theme's sizes, and the AppStream metadata that software
# centres read, all under <prefix>/share; and the launcher that the entry
# starts in a terminal window, in <prefix>/libexec/tormal, which keeps the
# window open after the farewell. The icons are drawn by python3; where
# there is none, none of this is built or installed.

find_package(Python3 COMPONENTS Interpreter)
if(NOT Python3_Interpreter_FOUND)
  message(STATUS "python3 not found: no menu entry, icons or metadata")
  set(tormal_desktop OFF)
  return()
endif()
set(tormal_desktop ON)

# The component's id in the AppStream catalogue, which must never change
# once published: the reverse of a domain the project holds, and GitHub
# gives every organization its own (docs/building.md says more).
set(TORMAL_APPSTREAM_ID io.github.tormal.tormal)
set(TORMAL_HOMEPAGE "https://tormal.github.io/" CACHE STRING
    "The game's home page, named in its AppStream metadata")

add_library(tormal_run_program STATIC platform/run_program_posix.cc)
target_link_libraries(tormal_run_program PUBLIC tormal_core)
add_executable(tormal-window game/window_main.cc)
target_link_libraries(tormal-window PRIVATE tormal_run_program)
if(TORMAL_STATIC_CXX_RUNTIME)
  target_link_options(tormal-window PRIVATE -static-libstdc++ -static-libgcc)
endif()
set(launcher_dir ${CMAKE_INSTALL_LIBEXECDIR}/tormal)
install(TARGETS tormal-window RUNTIME DESTINATION ${launcher_dir})

set(desktop_dir ${PROJECT_BINARY_DIR}/desktop)
set(icons ${desktop_dir}/hicolor)
# The sizes menus, launchers and software centres ask for; the packages'
# rules and the install check take them from here.
set(TORMAL_ICON_SIZES 16 22 24 32 48 64 128 256)
set(icon_files)
foreach(size IN LISTS TORMAL_ICON_SIZES)
  list(APPEND icon_files ${icons}/${size}x${size}/apps/tormal.png)
endforeach()
list(APPEND icon_files ${icons}/scalable/apps/tormal.svg)
add_custom_command(
  OUTPUT ${icon_files}
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/packaging/draw_icons.py
          --hicolor ${icons} ${TORMAL_ICON_SIZES}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/draw_icons.py
  VERBATIM)
add_custom_target(desktop_icons ALL DEPENDS ${icon_files})
install(DIRECTORY ${icons} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

set(metainfo ${desktop_dir}/${TORMAL_APPSTREAM_ID}.metainfo.xml)
configure_file(${CMAKE_CURRENT_LIST_DIR}/metainfo.xml.in ${metainfo} @ONLY)
install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The entry names the launcher and the game where they are installed.
include(${CMAKE_CURRENT_LIST_DIR}/write_entry.cmake)
set(entry_template ${CMAKE_CURRENT_LIST_DIR}/tormal.desktop.in)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${entry_template})
set(entry_dirs ${launcher_dir} ${TORMAL_INSTALL_GAMESDIR})
tormal_write_desktop_entry(${entry_template} ${desktop_dir}/tormal.desktop
                           ${CMAKE_INSTALL_PREFIX} ${entry_dirs})
install(CODE "
  include(\"${CMAKE_CURRENT_LIST_DIR}/write_entry.cmake\")
  tormal_write_desktop_entry(\"${entry_template}\"
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/tormal.desktop\"
    \"\${CMAKE_INSTALL_PREFIX}\" ${entry_dirs})
")
