#!/bin/sh
# own_display.sh as the tests use it: eight started at once each get a
# display no other has, which is there while the command runs and gone
# after it; the command's status comes back; a server that cannot start
# is said, and waited for no longer.
# Usage: own_display_test.sh OWN_DISPLAY_SH
set -eu
own_display=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "own_display_test: $*" >&2
  exit 1
}

# Each command says its display, once the server's socket is there, and
# the server's process: an Xvfb whose parent (timeout) is its own
# parent's child.
i=0
while [ $i -lt 8 ]; do
  sh "$own_display" sh -c '
    number=${DISPLAY#:}
    [ -S "/tmp/.X11-unix/X$number" ] || exit 1
    siblings=" "
    for stat in /proc/[0-9]*/stat; do
      read -r pid name state parent rest 2>/dev/null <"$stat" || continue
      [ "$parent" != "$PPID" ] || siblings="$siblings$pid "
    done
    for stat in /proc/[0-9]*/stat; do
      read -r pid name state parent rest 2>/dev/null <"$stat" || continue
      case $siblings in *" $parent "*)
        [ "$name" != "(Xvfb)" ] || echo "$number $pid" ;;
      esac
    done' >"$work/$i" &
  i=$((i + 1))
done
wait
cat "$work"/[0-7] >"$work/all"
[ "$(wc -l <"$work/all")" -eq 8 ] || fail "not every display was up: $(cat "$work/all")"
[ "$(cut -d' ' -f1 "$work/all" | sort -u | wc -l)" -eq 8 ] ||
  fail "two commands shared a display: $(tr '\n' ' ' <"$work/all")"
while read -r number pid; do
  [ ! -e "/proc/$pid" ] || fail "display :$number's server outlived its command"
done <"$work/all"

status=0
sh "$own_display" sh -c 'exit 3' || status=$?
[ "$status" -eq 3 ] || fail "the command's status 3 came back as $status"

status=0
sh "$own_display" -s "-no-such-option" true 2>"$work/said" || status=$?
[ "$status" -eq 1 ] || fail "a server that cannot start gave status $status"
grep -q "Xvfb did not start" "$work/said" || fail "no word of the failed server"
echo "own_display_test: ok"
