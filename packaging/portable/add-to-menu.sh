#!/bin/sh
# Adds the game of the folder this script is in to the desktop's
# applications menu: its icons, and its entry, whose command is the
# folder's tormal-window starting the folder's tormal, whatever the folder
# is called. The entry is written to a temporary file and then moved into
# place, so that a failure leaves an entry made before as it was.
set -eu

fail() {
  echo "add-to-menu.sh: $*" >&2
  exit 1
}

# cd prints the folder it found through CDPATH, which would join the
# folder read here.
unset CDPATH
here=$(cd "$(dirname "$0")" && pwd)
# The entry is UTF-8, as the Desktop Entry rules have it: a folder's name
# in another encoding cannot be written in it. (Without iconv, grep in a
# UTF-8 locale tells.)
if command -v iconv >/dev/null 2>&1; then
  printf '%s' "$here" | iconv -f UTF-8 -t UTF-8 >/dev/null 2>&1
else
  printf '%s\n' "$here" | LC_ALL=C.UTF-8 grep -qax '.*'
fi || fail "имя папки не в кодировке UTF-8, а пункт меню пишется только в UTF-8: переименуйте папку"
# A tab is written as the string's escape; no other control character can
# be written in an entry, a line break least of all.
cannot="в пути к папке есть управляющий символ, а в пункт меню его не записать: переименуйте папку"
case $here in
  *'
'*) fail "$cannot" ;;
esac
if printf '%s' "$here" | LC_ALL=C tr -d '\t' | LC_ALL=C grep -q '[[:cntrl:]]'; then
  fail "$cannot"
fi

# One argument of an entry's Exec, by the Desktop Entry rules: in double
# quotes, with ", `, $ and \ escaped by a backslash; then % doubled, since
# it starts a field code; then every backslash doubled again and a tab
# written \t, since the value is a string whose escapes are read before
# the command is.
tab=$(printf '\t')
exec_argument() {
  quoted=$(printf '%s' "$1" | sed -e 's/[\\"`$]/\\&/g' -e 's/%/%%/g' \
    -e 's/\\/\\\\/g' -e "s/$tab/\\\\t/g")
  printf '"%s"' "$quoted"
}

data=${XDG_DATA_HOME:-$HOME/.local/share}
apps=$data/applications
mkdir -p "$apps" "$data/icons"
cp -R "$here/share/icons/." "$data/icons/"

command="$(exec_argument "$here/tormal-window") $(exec_argument "$here/tormal")"
# GLib, whose loader GNOME's menus use, looks for the program as written,
# before it reads the field codes: with a %% in its path it is not found,
# and the entry is refused. Such a folder's launcher is started by env.
case $here in
  *%*) command="env $command" ;;
esac
entry=$apps/tormal.desktop
new=$(mktemp "$apps/.tormal.desktop.XXXXXX")
trap 'rm -f "$new"' EXIT
# The command reaches awk through its environment, which awk does not
# unescape, unlike its -v option.
TORMAL_EXEC=$command awk '
  /^Exec=/ { print "Exec=" ENVIRON["TORMAL_EXEC"]; next }
  { print }
' "$here/share/applications/tormal.desktop" >"$new"
chmod 644 "$new"
mv -f "$new" "$entry"
trap - EXIT
echo "«Тормаль» теперь в меню приложений: $entry"
