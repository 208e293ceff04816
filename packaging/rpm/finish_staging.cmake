# Run before cpack packs the RPM package's staged files: lays them out as
# RPM distributions expect. They have no /usr/games, so the game goes to
# /usr/bin, and the menu entry says so; the licence is a licence file, the news the documentation, and
# Debian's copyright and changelog stay out.
set(staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr")
if(NOT EXISTS "${staged}/games/tormal")
  message(FATAL_ERROR "no game staged in ${staged}")
endif()
file(MAKE_DIRECTORY ${staged}/bin)
file(RENAME ${staged}/games/tormal ${staged}/bin/tormal)
file(REMOVE ${staged}/games)
foreach(program bin/tormal libexec/tormal/tormal-window)
  if(EXISTS "${staged}/${program}")
    execute_process(
      COMMAND ${CPACK_TORMAL_OBJCOPY} --remove-section=.comment
              ${staged}/${program}
      COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
# The menu entry starts the game where it now is.
set(entry ${staged}/share/applications/tormal.desktop)
if(EXISTS "${entry}")
  include(${CPACK_TORMAL_SOURCE_DIR}/packaging/desktop/write_entry.cmake)
  tormal_write_desktop_entry(
    ${CPACK_TORMAL_SOURCE_DIR}/packaging/desktop/tormal.desktop.in ${entry}
    /usr libexec/tormal bin)
endif()
# The RPM's documents are NEWS.md and the SSH kit; its licence goes where
# RPM keeps licences.
file(REMOVE ${staged}/share/doc/tormal/changelog.gz
     ${staged}/share/doc/tormal/copyright)
file(MAKE_DIRECTORY ${staged}/share/licenses/tormal)
file(COPY_FILE ${CPACK_TORMAL_SOURCE_DIR}/NEWS.md
     ${staged}/share/doc/tormal/NEWS.md)
file(COPY_FILE ${CPACK_TORMAL_SOURCE_DIR}/LICENSE
     ${staged}/share/licenses/tormal/LICENSE)
