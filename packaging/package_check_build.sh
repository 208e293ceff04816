#!/usr/bin/env bash
# The package preset built again in a tree of its own, with a maintainer of
# its own, for the .deb and RPM checks, which require that setting in the
# packages' fields and changelogs; packs the one package asked for and
# prints the tree's path. The tree is configured once; a later call only
# builds what changed.
#
# Usage: package_check_build.sh DEB|RPM, or --maintainer to print only the
# maintainer that the tree is built with.
set -euo pipefail
cd "$(dirname "$0")/.."
maintainer="Package Check <package-check@example.org>"
case ${1:-} in
  --maintainer)
    echo "$maintainer"
    exit 0
    ;;
  DEB | RPM) ;;
  *)
    echo "usage: package_check_build.sh DEB|RPM|--maintainer" >&2
    exit 2
    ;;
esac
build=build/package-check
configured=$(sed -n 's/^TORMAL_MAINTAINER:[A-Z]*=//p' \
  "$build/CMakeCache.txt" 2>/dev/null || true)
[ "$configured" = "$maintainer" ] ||
  cmake --preset package -B "$build" -DBUILD_TESTING=OFF --no-warn-unused-cli \
    -DTORMAL_ARTEFACTS_DIR= -DTORMAL_MAINTAINER="$maintainer" >/dev/null
cmake --build "$build" >/dev/null
(cd "$build" && cpack -G "$1" >/dev/null 2>&1)
echo "$build"
