#!/bin/sh
# Runs console_screen.exe, and through it tormal.exe, in Wine's own console
# window on a virtual X display, and prints its verdict.
# Usage: console_screen_under_wine.sh WINE64 CONSOLE_SCREEN_EXE MODE TORMAL_EXE
# (MODE: colours or farewell, as console_screen_win32.cc says).
set -eu
own_display="$(cd "$(dirname "$0")" && pwd)/own_display.sh"
wine64=$1
checker=$2
mode=$3
game=$4
report=$(mktemp)
trap 'rm -f "$report"' EXIT
# Wine finds Unix paths on its drive Z:, where the working directory is.
cd /
sh "$own_display" "$wine64" wineconsole.exe "$checker" "$mode" "$game" "$report" \
  >/dev/null 2>&1 || true
cat "$report"
[ "$(cat "$report")" = ok ]
