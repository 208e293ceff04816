#!/usr/bin/env bash
# Checks a portable tarball as a player meets it: exactly the expected
# files, and the README's line that adds the game to the desktop's menu,
# run in a scratch home from folders of awkward names, writes a valid entry
# whose command runs the unpacked game and then asks for Enter, or, when it
# fails, leaves the entry before it. The command is run only where the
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
$folder/add-to-menu.sh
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
here=$(cd "$(dirname "$0")" && pwd)
close_window=$(python3 "$here/../../tests/words.py" CLOSE_WINDOW)
native=
[ "${folder##*-linux-}" != "$(uname -m)" ] || native=yes

# The README's line for the menu, run in the unpacked folder with a scratch
# home: the entry it writes must be valid, its command, read by the Desktop
# Entry rules, the folder's launcher and game, and, where the tarball is
# for this machine, that command must play the game and ask for Enter.
add_to_menu() {
  local unpacked=$1 home=$2 line
  line=$(grep -m1 '^    \./add-to-menu\.sh$' "$unpacked/README.txt") ||
    fail "README.txt gives no line for the menu"
  (cd "$unpacked" && env -u XDG_DATA_HOME HOME="$home" sh -c "$line" >/dev/null)
}
check_entry() {
  local unpacked=$1 home=$2 entry status out
  entry=$home/.local/share/applications/tormal.desktop
  desktop-file-validate "$entry" || fail "the entry for «$unpacked» is not valid"
  [ -f "$home/.local/share/icons/hicolor/48x48/apps/tormal.png" ] ||
    fail "no icons in the scratch home"
  # As GNOME's menus load it, with GLib's own loader (Debian's python3-gi).
  /usr/bin/python3 -c '
import sys, gi
gi.require_version("Gio", "2.0")
from gi.repository import Gio
sys.exit(Gio.DesktopAppInfo.new_from_filename(sys.argv[1]) is None)' "$entry" \
    2>/dev/null || fail "GLib does not load the entry for «$unpacked»: $(grep '^Exec=' "$entry")"
  mapfile -d '' -t command < <(python3 "$here/../../tests/desktop_exec.py" "$entry")
  # A folder with a % in its name is started by env (add-to-menu.sh says why).
  if [ "${command[0]-}" = env ]; then command=("${command[@]:1}"); fi
  if [ "${#command[@]}" -ne 2 ] || [ "${command[0]}" != "$unpacked/tormal-window" ] ||
    [ "${command[1]}" != "$unpacked/tormal" ]; then
    fail "the entry's command for «$unpacked»: $(grep '^Exec=' "$entry")"
  fi
  [ -n "$native" ] || return 0
  status=0
  out=$("${command[@]}" </dev/null) || status=$?
  [ "$status" -eq 0 ] || fail "the entry's command ended with $status"
  grep -qF "$close_window" <<<"$out" ||
    fail "the entry's command did not ask for Enter: $out"
}

# Folder names as players' may be: each character that the shell, sed or
# the entry's Exec key would read otherwise.
# shellcheck disable=SC2016 # the names are meant as they stand
names=("Мои игры" "Игры & забавы" "a|b" "100%" 'x$HOME' 'q"uo`te' \
  'back\slash' "it's" "semi;colon (1)" "#hash ~tilde" $'tab\tstop')
for i in "${!names[@]}"; do
  mkdir -p "$work/$i/${names[i]}"
  tar xzf "$tarball" -C "$work/$i/${names[i]}"
  unpacked="$work/$i/${names[i]}/$folder"
  add_to_menu "$unpacked" "$work/home-$i" ||
    fail "the README's line failed in «${names[i]}»"
  check_entry "$unpacked" "$work/home-$i"
done
echo "the README's line adds a valid entry for the unpacked game, in ${#names[@]} folders of awkward names"
[ -z "$native" ] || echo "and each entry's command plays the game, then asks for Enter"

# Where the entry cannot be written, the one made before stays as it was.
mkdir -p "$work/line
break"
tar xzf "$tarball" -C "$work/line
break"
entry=$work/home-0/.local/share/applications/tormal.desktop
before=$(cat "$entry")
! add_to_menu "$work/line
break/$folder" "$work/home-0" 2>/dev/null ||
  fail "the README's line wrote an entry for a folder with a line break"
[ "$(cat "$entry")" = "$before" ] || fail "a failed line changed the entry"
[ -z "$(find "$(dirname "$entry")" -name '.tormal*')" ] ||
  fail "a failed line left its temporary file"
echo "a line that fails leaves the entry made before"

# A folder whose name is not UTF-8 is refused, in Russian, and nothing is
# written; CDPATH, which makes cd print what it finds, changes nothing.
latin=$work/$'caf\xe9'
mkdir -p "$latin"
tar xzf "$tarball" -C "$latin"
status=0
said=$(env -u XDG_DATA_HOME HOME="$work/home-latin" \
  sh "$latin/$folder/add-to-menu.sh" 2>&1 >/dev/null) || status=$?
[ "$status" -ne 0 ] || fail "a folder whose name is not UTF-8 was taken"
grep -qF "не в кодировке UTF-8" <<<"$said" ||
  fail "a folder whose name is not UTF-8: not said so: $said"
[ ! -e "$work/home-latin" ] || fail "a refused folder had something written"
(cd "$work/0" && CDPATH="$work/0" env -u XDG_DATA_HOME HOME="$work/home-cdpath" \
  sh "${names[0]}/$folder/add-to-menu.sh" >/dev/null) ||
  fail "the line failed with CDPATH exported"
check_entry "$work/0/${names[0]}/$folder" "$work/home-cdpath"
echo "a folder whose name is not UTF-8 is refused, and CDPATH changes nothing"
