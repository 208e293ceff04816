#!/usr/bin/env bash
# Builds the answer reader's fuzz target and runs it for a bounded time
# (default 60 s) from the committed seed corpus. Fails on any crash, leak,
# hang or mismatch, and shows the input that caused it.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"
status=0
build/fuzz/fuzz/answer_fuzzer -max_total_time="$seconds" -max_len=12000 \
  -timeout=10 -print_final_stats=1 -artifact_prefix="$work/" \
  "$work/corpus" fuzz/corpus >"$work/log" 2>&1 || status=$?

grep -E '^#[0-9]+[[:space:]]+DONE' "$work/log" || true
grep -E '^stat::' "$work/log" || true
if [ "$status" -ne 0 ]; then
  tail -n 60 "$work/log"
  for artifact in "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-*; do
    [ -e "$artifact" ] || continue
    echo "input that failed: $(basename "$artifact")"
    od -A d -c "$artifact" | head -n 40
  done
  echo "fuzzing failed (status $status)" >&2
  exit 1
fi
