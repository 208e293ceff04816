# What every installation carries beside the game, in <prefix>/share/doc/
# tormal: the copyright, in Debian's machine-readable format, the
# changelog made from NEWS.md (with the RPM's changelog beside it in the
# build tree), and the kit that serves the game over SSH. The .deb and the
# RPM take them from here.

set(TORMAL_MAINTAINER "tormal developers <tormal@example.org>" CACHE STRING
    "Maintainer named in the changelogs and the packages")

# The licence's text from LICENSE; the changelog gzipped without a
# timestamp, so that two builds give the same bytes.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
string(REGEX REPLACE "^.*\n(Permission is hereby)" "\\1" licence "${licence}")
string(REGEX REPLACE "\n$" "" licence "${licence}")
string(REGEX REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REGEX REPLACE "\n" "\n " licence "${licence}")
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/doc/copyright CONTENT
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: tormal

Files: *
Copyright: 2026 The tormal authors
License: Expat
 ${licence}
")
include(${CMAKE_CURRENT_LIST_DIR}/news.cmake)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/NEWS.md)
add_custom_command(
  OUTPUT ${PROJECT_BINARY_DIR}/doc/changelog.gz
  COMMAND sh -c "gzip -9 -n -c \"$0\" >\"$1\"" ${PROJECT_BINARY_DIR}/doc/changelog
          ${PROJECT_BINARY_DIR}/doc/changelog.gz
  DEPENDS ${PROJECT_BINARY_DIR}/doc/changelog
  VERBATIM)
add_custom_target(package_docs ALL DEPENDS ${PROJECT_BINARY_DIR}/doc/changelog.gz)
install(FILES ${PROJECT_BINARY_DIR}/doc/copyright
              ${PROJECT_BINARY_DIR}/doc/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# What is where in the documents' folder, the SSH kit among them.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/doc_README
        DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME README)
# What a host needs to serve the game over SSH, and its operator's page in
# both languages (docs/ssh.md).
install(FILES ${PROJECT_SOURCE_DIR}/packaging/ssh/sshd_config
              ${PROJECT_SOURCE_DIR}/packaging/ssh/account.sh
              ${PROJECT_SOURCE_DIR}/packaging/ssh/tormal-ssh.service
              ${PROJECT_SOURCE_DIR}/packaging/ssh/tormal-ssh.nft
              ${PROJECT_SOURCE_DIR}/packaging/ssh/haproxy.cfg
              ${PROJECT_SOURCE_DIR}/docs/ssh.md
              ${PROJECT_SOURCE_DIR}/docs/ssh.ru.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/ssh)
