#!/usr/bin/env bash
# Checks a portable tarball as a player meets it: exactly the expected
# files, and the README's line that adds the game to the desktop's menu,
# run in a scratch home, writes a valid entry whose command runs the
# unpacked game and then asks for Enter. The command is run only where the
# tarball's architecture is this machine's.
#
# Usage: check_tarball.sh TARBALL
set -euo pipefail
tarball=$(realpath "$1")
fail() {
  echo "tarball check failed: $*" >&2
  exit 1
}

folder=$(basename "$tarball" .tar.gz)
icons=$(for size in 16 22 24 32 48 64 128 256; do
  echo "$folder/share/icons/hicolor/${size}x$size/apps/tormal.png"
done)
expected=$(sort <<END
$folder/LICENSE
$folder/README.txt
$folder/man/ru/tormal.6
$folder/man/tormal.6
$folder/share/applications/tormal.desktop
$icons
$folder/share/icons/hicolor/scalable/apps/tormal.svg
$folder/share/metainfo/io.github.tormal.tormal.metainfo.xml
$folder/tormal
$folder/tormal-window
END
)
actual=$(tar tzf "$tarball" | grep -v '/$' | sort)
[ "$actual" = "$expected" ] || fail "file list differs:
$(diff <(echo "$expected") <(echo "$actual"))"
echo "the file list is as expected"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A folder whose name has a space, as a player's may.
mkdir "$work/Мои игры"
tar xzf "$tarball" -C "$work/Мои игры"
unpacked="$work/Мои игры/$folder"
line=$(grep -m1 '^    mkdir -p ~/.local/share/applications' "$unpacked/README.txt")
(cd "$unpacked" && HOME="$work/home" sh -c "$line") ||
  fail "the README's line failed: $line"
entry=$work/home/.local/share/applications/tormal.desktop
desktop-file-validate "$entry" || fail "the entry is not valid"
[ -f "$work/home/.local/share/icons/hicolor/48x48/apps/tormal.png" ] ||
  fail "no icons in the scratch home"
exec_line=$(grep '^Exec=' "$entry")
[ "$exec_line" = "Exec=\"$unpacked/tormal-window\" \"$unpacked/tormal\"" ] ||
  fail "the entry's command: $exec_line"
echo "the README's line adds a valid entry for the unpacked game"

if [ "${folder##*-linux-}" != "$(uname -m)" ]; then
  echo "a tarball for another architecture: its entry's command is not run"
  exit 0
fi
status=0
out=$("$unpacked/tormal-window" "$unpacked/tormal" </dev/null) || status=$?
[ "$status" -eq 0 ] || fail "the entry's command ended with $status"
close_window=$(python3 "$(dirname "$0")/../../tests/words.py" CLOSE_WINDOW)
grep -qF "$close_window" <<<"$out" ||
  fail "the entry's command did not ask for Enter: $out"
echo "the entry's command plays the unpacked game, then asks for Enter"
