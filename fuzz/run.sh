#!/usr/bin/env bash
# Builds the fuzz targets and runs each for a bounded time (default 60 s),
# the two side by side, each from its committed corpus (fuzz/corpus/<name>,
# which every run replays first). Fails on any crash, leak, hang or broken
# promise, and shows the input that caused it.
#
# Usage: run.sh [SECONDS [TARGET...]]; the targets are answer and dialogue.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(answer dialogue)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Each target's own options: an answer may be one long line; a session is
# many lines, and has a dictionary of answers.
options() {
  case $1 in
    answer) echo -max_len=12000 ;;
    dialogue) echo -max_len=4096 -dict=fuzz/dialogue.dict ;;
  esac
}

run_one() {
  local name=$1
  mkdir -p "$work/$name/corpus"
  # shellcheck disable=SC2046 # the options are words
  build/fuzz/fuzz/"$name"_fuzzer -max_total_time="$seconds" $(options "$name") \
    -timeout=10 -print_final_stats=1 -artifact_prefix="$work/$name/" \
    "$work/$name/corpus" fuzz/corpus/"$name" >"$work/$name/log" 2>&1
}

pids=()
for name in "${targets[@]}"; do
  run_one "$name" &
  pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
  name=${targets[$i]}
  target_status=0
  wait "${pids[$i]}" || target_status=$?
  echo "--- $name"
  grep -E '^#[0-9]+[[:space:]]+DONE' "$work/$name/log" || true
  grep -E '^stat::' "$work/$name/log" || true
  if [ "$target_status" -ne 0 ]; then
    tail -n 60 "$work/$name/log"
    for artifact in "$work/$name"/crash-* "$work/$name"/leak-* \
      "$work/$name"/timeout-* "$work/$name"/oom-*; do
      [ -e "$artifact" ] || continue
      echo "input that failed: $(basename "$artifact")"
      od -A d -c "$artifact" | head -n 40
    done
    echo "fuzzing $name failed (status $target_status)" >&2
    status=1
  fi
done
exit $status
