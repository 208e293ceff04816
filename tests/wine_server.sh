#!/bin/sh
# Starts or stops the Wine server that the Windows build's tests share,
# with Wine's services, so that each test program starts fast. Wine's
# services outlive this script: their output goes nowhere, lest they hold a
# test's pipes open. WINEPREFIX and the rest come from the environment.
# Usage: wine_server.sh start|stop WINE64
set -u
wineserver=$(dirname "$2")/wineserver
case $1 in
  start)
    # A server that is running already (and says so) serves as well.
    "$wineserver" -p </dev/null >/dev/null 2>&1
    "$2" wineboot </dev/null >/dev/null 2>&1
    ;;
  stop)
    "$wineserver" -k </dev/null >/dev/null 2>&1
    true
    ;;
esac
