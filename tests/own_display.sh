#!/bin/sh
# Runs a command on a virtual X display of its own, and ends the display
# with it. Xvfb picks a free display number itself and says which
# (-displayfd), so no other program that starts a display at the same
# moment can take the same one: xvfb-run -a picks a number first and
# starts the server after, and two started together may collide.
# Usage: own_display.sh [-s "XVFB ARGUMENTS"] COMMAND [ARGUMENT...]
# Exits with the command's status. A server that has not said its display
# within a minute is ended and said, and one that does not end within ten
# seconds of SIGTERM is killed (timeout): nothing here waits for ever.
set -eu
server_arguments="-screen 0 1280x1024x24"
if [ "${1-}" = -s ]; then
  server_arguments=$2
  shift 2
fi
[ $# -gt 0 ] || {
  echo "usage: own_display.sh [-s \"XVFB ARGUMENTS\"] COMMAND [ARGUMENT...]" >&2
  exit 2
}
dir=$(mktemp -d)
xvfb=
# shellcheck disable=SC2317 # the trap calls it
finish() {
  # timeout hands the SIGTERM on to the server, and kills it if it has
  # not ended ten seconds later; wait returns when it has ended.
  if [ -n "$xvfb" ]; then
    kill "$xvfb" 2>/dev/null || :
    wait "$xvfb" 2>/dev/null || :
  fi
  rm -rf "$dir"
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
mkfifo "$dir/display"
# shellcheck disable=SC2086 # the server's arguments are words
timeout -k 10 infinity Xvfb -displayfd 3 -nolisten tcp $server_arguments \
  3>"$dir/display" 2>"$dir/log" </dev/null &
xvfb=$!
# The number comes once the server listens: empty if it fails first, or
# has not said it within a minute.
number=$(timeout 60 head -n 1 "$dir/display") || number=
if [ -z "$number" ]; then
  echo "own_display.sh: Xvfb did not start:" >&2
  cat "$dir/log" >&2
  exit 1
fi
status=0
DISPLAY=":$number" "$@" || status=$?
exit "$status"
