#!/usr/bin/env bash
# The package preset built again in a tree of its own, with a maintainer of
# its own, for the .deb and RPM checks, which require that setting in the
# packages' fields and changelogs; prints the tree's path. Built once: a
# second call finds the tree made and only packs again what changed.
#
# Usage: package_check_build.sh [--maintainer]: with --maintainer, prints
# only the maintainer that the tree is built with.
set -euo pipefail
cd "$(dirname "$0")/.."
maintainer="Package Check <package-check@example.org>"
if [ "${1:-}" = --maintainer ]; then
  echo "$maintainer"
  exit 0
fi
build=build/package-check
cmake --preset package -B "$build" -DBUILD_TESTING=OFF --no-warn-unused-cli \
  -DTORMAL_ARTEFACTS_DIR= -DTORMAL_MAINTAINER="$maintainer" >/dev/null
cmake --build "$build" >/dev/null
(cd "$build" && cpack -G "DEB;RPM" >/dev/null 2>&1)
echo "$build"
