#!/usr/bin/env bash
# Makes the source release, checks that it holds exactly the tracked files
# in one folder, then unpacks it into an empty directory and runs the
# README's play and test lines there, with git out of reach: a release
# must build, play and pass its tests without it.
set -euo pipefail
cd "$(dirname "$0")/.."
# What the game says when its input ends before an answer, from the tests'
# copy of the player's words.
interrupted=$(python3 tests/words.py INTERRUPTED)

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

play_line=$(sh tools/readme_line play)
test_line=$(sh tools/readme_line test)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tar xzf "$tarball" -C "$work"
cd "$work/$name"
[ ! -e .git ] || fail "a .git in the release"
export GIT_DIR=/nonexistent GIT_CEILING_DIRECTORIES=$work
echo "+ $play_line </dev/null"
out=$(eval "$play_line" </dev/null 2>&1) || fail "the play line: $out"
grep -qF -- "$interrupted" <<<"$out" || fail "the game did not play: $out"
echo "+ $test_line"
eval "$test_line" >"$work/test.log" 2>&1 || {
  tail -n 40 "$work/test.log" >&2
  fail "the test line"
}
grep -E 'tests passed' "$work/test.log"
