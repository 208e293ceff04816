#!/bin/sh
# Starts the installed menu entry's command as a desktop does, in a real
# terminal emulator (xterm, on the X display this is run on), plays a game
# to the farewell by typed keys, and checks that the window then waits:
# the launcher is still there two seconds on, and Enter ends it with
# status 0. What xterm shows is read from its log.
#
# Usage, on a display of its own (own_display.sh):
# desktop_entry_in_xterm.sh ENTRY. Needs xterm and xdotool.
set -eu
entry=$1
work=$(mktemp -d)
xterm_pid=
trap '[ -z "$xterm_pid" ] || kill "$xterm_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
fail() {
  echo "desktop entry test failed: $*" >&2
  echo "xterm showed:" >&2
  cat "$work/log" >&2 2>/dev/null || true
  exit 1
}

# The entry's command quotes as the shell does; its status is kept.
command=$(sed -n 's/^Exec=//p' "$entry")
[ -n "$command" ] || fail "no command in $entry"
xterm -fn fixed -geometry 80x30 -l -lf "$work/log" \
  -e sh -c "$command; echo \$? >\"\$0\"" "$work/status" &
xterm_pid=$!
# Focused once it is shown: a window that exists but is not mapped yet
# cannot take the focus (X answers BadMatch).
window=$(xdotool search --sync --onlyvisible --pid "$xterm_pid" | head -n 1)
xdotool windowfocus --sync "$window"

# The tests' copy of the player's words.
words() { python3 "$(dirname "$0")/words.py" "$@"; }

# Waits for text to show in the window, up to a minute on a loaded machine.
wait_for() {
  tries=0
  until grep -qF "$1" "$work/log" 2>/dev/null; do
    tries=$((tries + 1))
    [ "$tries" -le 600 ] || fail "no \"$1\" in the window"
    sleep 0.1
  done
}
answer() {
  xdotool type --delay 20 "$1"
  xdotool key Return
}

wait_for "$(words HOW_MANY_PILES)"
# The pile line with a capture for its count, as a sed pattern.
pile_pattern() { words PILE_LINE "pile=$1" 'count=\([0-9]*\)'; }
pile1=$(sed -n "s/.*$(pile_pattern 1).*/\\1/p" "$work/log")
pile2=$(sed -n "s/.*$(pile_pattern 2).*/\\1/p" "$work/log")
if [ -z "$pile1" ] || [ -z "$pile2" ]; then fail "no deal shown"; fi
# Evening the piles lets the computer take both at once.
if [ "$pile1" -gt "$pile2" ]; then
  larger=1 difference=$((pile1 - pile2))
else
  larger=2 difference=$((pile2 - pile1))
fi
answer 1
wait_for "$(words WHICH_PILE)"
answer "$larger"
wait_for "$(words HOW_MANY_FROM_PILE | sed 's/ {pile}.*//')"
answer "$difference"
wait_for "$(words PLAY_AGAIN | sed 's/ (.*//')"
answer 2
wait_for "$(words CLOSE_WINDOW)"
grep -qF "$(words FAREWELL)" "$work/log" || fail "no farewell"

sleep 2
if [ -e "$work/status" ] || ! kill -0 "$xterm_pid" 2>/dev/null; then
  fail "the window closed on the farewell"
fi
xdotool key Return
tries=0
while kill -0 "$xterm_pid" 2>/dev/null; do
  tries=$((tries + 1))
  [ "$tries" -le 600 ] || fail "Enter did not close the window"
  sleep 0.1
done
xterm_pid=
[ "$(cat "$work/status" 2>/dev/null)" = 0 ] ||
  fail "the launcher ended with $(cat "$work/status" 2>/dev/null || echo nothing)"
echo "the entry's command played in xterm, waited for Enter and ended with 0"
