#!/bin/sh
# Plays every session of the dialogue fuzzer's corpus through the real game,
# as a player's input, where the game confines itself with its system-call
# filter: each must end with status 0, none killed by the filter (SIGSYS,
# status 159) or anything else. The first 8 bytes of a corpus file are the
# fuzzer's own settings; the rest is the input.
# Usage: corpus_under_filter.sh GAME CORPUS_DIR
set -u
game=$1
corpus=$2
count=0
for session in "$corpus"/*; do
  tail -c +9 "$session" | "$game" >/dev/null 2>&1
  status=$?
  if [ "$status" -ne 0 ]; then
    echo "$(basename "$session"): status $status" >&2
    exit 1
  fi
  count=$((count + 1))
done
[ "$count" -gt 0 ] || { echo "no sessions in $corpus" >&2; exit 1; }
echo "$count sessions played, each ended with status 0"
