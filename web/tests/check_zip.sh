#!/usr/bin/env bash
# Checks the web zip as a player gets it: exactly the page's files in one
# folder, and, unpacked into an empty folder and served by Python's own
# web server, a page that passes the browser tests.
#
# Usage: check_zip.sh ZIP NPM_DIR, where NPM_DIR holds puppeteer-core (a
# web build's npm folder).
set -euo pipefail
zip=$(realpath "$1")
npm_dir=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
folder=$(basename "$zip" .zip)

expected=$(cmake -P "$here/../page/files.cmake")
listed=$(unzip -Z1 "$zip" | sort | tr '\n' ' ')
wanted=$(for name in $expected; do echo "$folder/$name"; done | sort | tr '\n' ' ')
if [ "$listed" != "$wanted" ]; then
  echo "$zip holds: $listed" >&2
  echo "expected:  $wanted" >&2
  exit 1
fi

work=$(mktemp -d)
server=
cleanup() {
  [ -z "$server" ] || kill "$server" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
(cd "$work" && unzip -q "$zip")
# Port 0: the system picks a free one, which the server then names.
python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$work/$folder" \
  >"$work/server.log" 2>&1 &
server=$!
port=
for _ in $(seq 600); do
  port=$(sed -n 's/.* port \([0-9]*\).*/\1/p' "$work/server.log" | head -1)
  [ -z "$port" ] || break
  sleep 0.1
done
[ -n "$port" ] || { echo "the web server did not start" >&2; exit 1; }
echo "$zip: $(wc -w <<<"$listed") files; served on port $port"
TORMAL_NPM_DIR=$npm_dir node "$here/page_test.mjs" "http://127.0.0.1:$port/"
