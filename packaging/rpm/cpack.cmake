# The RPM package, built with `cpack -G RPM` (or the package preset), laid
# out as Fedora, openSUSE, ALT Linux and ROSA expect: the game in
# /usr/bin, its manual pages, its menu entry, icons and AppStream
# metadata, the licence as a licence file and the news
# as its documentation, owning its own files and directories only. Two
# builds of one commit give the same bytes.

set(CPACK_TORMAL_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
set(CPACK_RPM_PACKAGE_RELEASE 1)
set(CPACK_RPM_PACKAGE_LICENSE MIT)
set(CPACK_RPM_PACKAGE_GROUP "Amusements/Games")
set(CPACK_RPM_PACKAGE_SUMMARY
    "Two piles of pebbles, one player against the computer")
set(CPACK_RPM_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
set(CPACK_RPM_CHANGELOG_FILE ${PROJECT_BINARY_DIR}/doc/rpm-changelog)
set(CPACK_RPM_USER_FILELIST
    "%license /usr/share/licenses/tormal/LICENSE"
    "%doc /usr/share/doc/tormal/NEWS.md"
    "%doc /usr/share/doc/tormal/README")
# The directories that the system's own packages own.
set(icon_dirs)
foreach(size IN LISTS TORMAL_ICON_SIZES)
  list(APPEND icon_dirs /usr/share/icons/hicolor/${size}x${size}
       /usr/share/icons/hicolor/${size}x${size}/apps)
endforeach()
list(APPEND icon_dirs /usr/share/icons/hicolor/scalable
     /usr/share/icons/hicolor/scalable/apps)
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
    /usr/games /usr/share/licenses /usr/share/man /usr/share/man/man6
    /usr/share/man/ru /usr/share/man/ru/man6 /usr/libexec
    /usr/share/applications /usr/share/metainfo /usr/share/icons
    /usr/share/icons/hicolor ${icon_dirs})
# The same bytes from every build of a commit: every time is
# SOURCE_DATE_EPOCH's, the build host is not named, and no build-id links
# or debug package are made.
set(CPACK_RPM_PACKAGE_VENDOR "The tormal authors")
set(CPACK_RPM_SPEC_MORE_DEFINE
    "%define packager ${TORMAL_MAINTAINER}
%define _buildhost reproducible
%define use_source_date_epoch_as_buildtime 1
%define clamp_mtime_to_source_date_epoch 1
%define _build_id_links none
%define debug_package %{nil}")
