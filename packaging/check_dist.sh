#!/usr/bin/env bash
# Makes the source release and checks that it holds exactly the tracked
# files, in one folder. That it builds, plays and passes its tests without
# git, by the README's two lines, is checked on a fresh Debian, where a
# player would unpack it: tools/check_fresh_debian.sh --release.
set -euo pipefail
cd "$(dirname "$0")/.."
fail() {
  echo "source release check failed: $*" >&2
  exit 1
}

cmake --workflow --preset dist >/dev/null
version=$(sed -n 's/^  VERSION \([0-9.]*\)$/\1/p' CMakeLists.txt)
name=tormal-$version
tarball=$PWD/build/artefacts/$name.tar.gz
[ -f "$tarball" ] || fail "no $tarball"
echo "made $tarball"

expected=$(git ls-files | sed "s|^|$name/|" | sort)
actual=$(tar tzf "$tarball" | grep -v '/$' | sort)
[ "$actual" = "$expected" ] || fail "not the tracked files:
$(diff <(echo "$expected") <(echo "$actual"))"
echo "it holds exactly the tracked files, in $name/"
