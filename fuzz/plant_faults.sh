#!/usr/bin/env bash
# Replays the faults that the dialogue fuzzer must find: each is planted in a
# scratch copy of the tree (never in the tree itself), the fuzzer is built
# there and run from the committed corpus, and the time it took to find the
# fault is printed. Fails if a fault is not found within the time, or if
# the code a fault is planted in has changed so that it no longer applies.
#
# Usage: plant_faults.sh [SECONDS] (default 60, for each fault); needs
# clang, as fuzz/run.sh does.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
original=$PWD
git ls-files -z | xargs -0 cp --parents -t "$scratch"
cd "$scratch"

# Each fault: what it breaks, the file, the text it replaces and the text
# put in its place. plant N plants fault N, replacing exactly one
# occurrence, or fails: a fault that no longer fits the code must be written
# anew, not silently skipped.
plant() {
  python3 - "$1" <<'EOF'
import sys

FAULTS = [
    ("the winner announced when pile 1 alone is empty", "game/main_loop.cc",
     "return position == Position{0, 0};",
     "return position.pile1 == 0;"),
    ("a refused answer still taken", "console/console.cc",
     'std::to_string(max_val) + ".");',
     'std::to_string(max_val) + ".");\n'
     "      if (*value == max_val + 1) return max_val;"),
    ("the output left unflushed before the question whether to play again",
     "console/terminal.cc",
     "void Terminal::read_line(WholeNumberParser& parser) {\n  flush();",
     "void Terminal::read_line(WholeNumberParser& parser) {\n"
     '  if (!std::string_view(output_).ends_with("2 \u2014 \u043d\u0435\u0442): '
     '\\x1b[0m")) flush();'),
]
if sys.argv[1] == "count":
    print(len(FAULTS))
    sys.exit()
name, path, old, new = FAULTS[int(sys.argv[1])]
text = open(path, encoding="utf-8").read()
if text.count(old) != 1:
    sys.exit(f"{path}: the place of the fault '{name}' is not there exactly once")
open(path, "w", encoding="utf-8").write(text.replace(old, new))
print(f"{name}|{path}")
EOF
}

cmake --preset fuzz >/dev/null
status=0
for ((i = 0; i < $(plant count); ++i)); do
  planted=$(plant "$i")
  name=${planted%|*} file=${planted#*|}
  cmake --build --preset fuzz --target dialogue_fuzzer -j "$(nproc)" >/dev/null
  work=$(mktemp -d)
  start=$(date +%s%N)
  if build/fuzz/fuzz/dialogue_fuzzer -max_total_time="$seconds" \
       -max_len=4096 -dict=fuzz/dialogue.dict -timeout=10 \
       -artifact_prefix="$work/" "$work" fuzz/corpus/dialogue \
       >"$work/log" 2>&1; then
    echo "NOT FOUND in $seconds s: $name"
    status=1
  else
    echo "found in $(( ($(date +%s%N) - start) / 1000000 )) ms: $name"
  fi
  rm -rf "$work"
  cp "$original/$file" "$file"
done
exit "$status"
