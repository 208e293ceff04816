# 64-bit Windows (mingw-w64): the console's own calls, UTF-16 for the
# console and bytes unchanged for pipes, and a console control handler.
# Packed as a zip to unpack anywhere.

set(tormal_platform_sources
  platform/wincon_calls_win32.cc
  platform/terminal_setup_win32.cc
  platform/interrupt_win32.cc
  platform/std_streams_win32.cc
  platform/confine_win32.cc
  platform/window_win32.cc)

# tormal.exe, and the test programs that Wine runs, need only the system's
# DLLs: no C++ runtime or thread library beside them.
add_link_options(-static)
# The Windows build has never been measured with link-time optimization.
set(tormal_lto OFF)

macro(tormal_platform_install)
  include(packaging/windows/resources.cmake)
  # Unpacked anywhere and run from there: tormal.exe, its README and the
  # licence, with Windows line ends, in the zip's one folder.
  install(TARGETS tormal RUNTIME DESTINATION .)
  install(FILES packaging/windows/README.txt DESTINATION .)
  configure_file(LICENSE ${PROJECT_BINARY_DIR}/LICENSE.txt @ONLY
                 NEWLINE_STYLE CRLF)
  install(FILES ${PROJECT_BINARY_DIR}/LICENSE.txt DESTINATION .)
  include(packaging/windows/cpack.cmake)
endmacro()
