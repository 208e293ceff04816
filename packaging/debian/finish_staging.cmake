# Run before cpack packs the Debian package's staged files: strips the
# sections that Debian's dh_strip removes and CMake's strip leaves (the
# compilers' .comment and .note), and adds the lintian overrides, each with
# its reason.
set(staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr")
if(NOT EXISTS "${staged}/games/tormal")
  message(FATAL_ERROR "no game staged in ${staged}")
endif()
foreach(program games/tormal libexec/tormal/tormal-window)
  if(EXISTS "${staged}/${program}")
    execute_process(
      COMMAND ${CPACK_TORMAL_OBJCOPY} --remove-section=.comment
              --remove-section=.note ${staged}/${program}
      COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
file(MAKE_DIRECTORY ${staged}/share/lintian/overrides)
file(COPY_FILE ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides
     ${staged}/share/lintian/overrides/tormal)
