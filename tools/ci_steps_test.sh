#!/usr/bin/env bash
# The steps of .ci/run (tools/ci_steps.sh) in planted runs: a step beside
# that fails early, or hangs, while a step in front fails; a failed step
# beside stopping the next step; SIGTERM and SIGINT to a run whose steps
# sleep, one of them in a session of its own. Each run's output must show
# every step beside with its status, its exit status must say why it
# stopped, and none of its processes may outlive it.
set -euo pipefail
set -m  # so that the runs started here take SIGINT as a run does
steps="$(cd "$(dirname "$0")" && pwd)/ci_steps.sh"
work=$(mktemp -d)
mark=$$.$RANDOM
export TORMAL_CI_TEST_MARK=$mark TORMAL_CI_GRACE=5
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# Waits for a planted step to write to a pipe of its run's (see start),
# for a minute at most.
wait_for() {
  timeout 60 cat "$1" >/dev/null || { fail "nothing in $1 within a minute"; return 1; }
}

# Processes still carrying this test's mark, zombies aside.
left_over() {
  local environ pid
  for environ in /proc/[0-9]*/environ; do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    if [ "$pid" = $$ ] || [ "$pid" = "$BASHPID" ]; then continue; fi
    grep -qxzF "TORMAL_CI_TEST_MARK=$mark" "$environ" 2>/dev/null || continue
    grep -q '^State:.*Z' "/proc/$pid/status" 2>/dev/null ||
      echo "$(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)($pid)"
  done
}

# Runs a planted run's script in the background as run NAME, in a folder
# of its own that holds the named pipes `begun`, `up` and `ended`, by
# which its steps and this test wait for each other: a write waits for a
# reader. The run reads `ended` on descriptor 7, opened before any step
# starts; a step beside that holds it open for writing (9<>ended on the
# beside line) gives that read its end when the step's last process ends.
start() {
  local name=$1
  mkdir -p "$work/$name"
  mkfifo "$work/$name/begun" "$work/$name/up" "$work/$name/ended"
  {
    echo "set -euo pipefail"
    echo "source '$steps'"
    # Opened for reading without waiting for a writer: through a
    # descriptor that is one, closed at once.
    echo "exec 8<>ended 7</proc/self/fd/8 8>&-"
    cat
  } >"$work/$name/run"
  (cd "$work/$name" && exec bash run >out 2>&1) &
  run_pid=$!
}

# Waits for the run, then checks its status and that nothing is left.
finish() {
  local name=$1 expected=$2 status=0
  wait "$run_pid" || status=$?
  [ "$status" -eq "$expected" ] ||
    fail "$name: status $status, not $expected:$(printf '\n%s' "$(cat "$work/$name/out")")"
  local left
  left=$(left_over)
  [ -z "$left" ] || fail "$name: left running: $left"
}

says() {
  grep -qF -- "$2" "$work/$1/out" ||
    fail "$1: does not say \"$2\":$(printf '\n%s' "$(cat "$work/$1/out")")"
}

# 1. A step beside fails early, once the step in front has begun; that
# step fails before the join, once the step beside has ended.
start early_failure <<'RUN'
beside "early" sh -c 'read -r _ <begun; echo early words; exit 3' 9<>ended
step "in front" sh -c 'echo >begun; cat <&7 >/dev/null; exit 5'
joined "early"
RUN
finish early_failure 5
says early_failure "early words"
says early_failure "::: early: failed, status 3, after"
says early_failure "::: in front: failed, status 5"

# 2. A step beside has failed: the next step does not start.
start stops_the_next <<'RUN'
beside "early" sh -c 'echo early words; exit 3' 9<>ended
cat <&7 >/dev/null
step "next" sh -c 'echo the next step ran'
RUN
finish stops_the_next 3
says stops_the_next "::: early: failed, status 3"
if grep -q "the next step ran" "$work/stops_the_next/out"; then
  fail "stops_the_next: the next step ran"
fi

# 3. A step beside hangs; a step in front fails.
start hanging <<'RUN'
beside "hangs" sh -c 'echo hanging words; echo >up; exec sleep 1000'
step "in front" sh -c 'read -r _ <up; exit 4'
joined "hangs"
RUN
finish hanging 4
says hanging "hanging words"
says hanging "::: hangs: still running after"

# 4, 5. SIGTERM and SIGINT while every step sleeps, one process in a
# session of its own, out of its step's group.
for signal in TERM INT; do
  name=signal_$signal
  start "$name" <<'RUN'
beside "beside" sh -c 'echo >up; exec sleep 1000'
step "in front" sh -c 'setsid sleep 1000 & echo >begun; sleep 1000'
RUN
  wait_for "$work/$name/begun" && wait_for "$work/$name/up"
  kill -"$signal" "$run_pid"
  finish "$name" "$([ $signal = TERM ] && echo 143 || echo 130)"
  says "$name" "::: the run got SIG$signal: ending every step"
  says "$name" "::: beside: still running after"
done

# 6. All pass: the step beside is shown where it is joined, and only
# there, whatever its name holds.
start passing <<'RUN'
beside "the step's name, [with] all of it" sh -c 'echo words beside'
step "in front" true
joined "the step's name, [with] all of it"
RUN
finish passing 0
says passing "words beside"
says passing "beside the steps above (joined"
if grep -q "not joined" "$work/passing/out"; then
  fail "passing: a joined step was shown again as not joined"
fi

if [ "$failures" -ne 0 ]; then
  echo "ci_steps_test: $failures failed" >&2
  exit 1
fi
echo "ci_steps_test: every planted run ended as it must"
