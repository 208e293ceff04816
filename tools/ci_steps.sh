# shellcheck shell=bash
# The steps of .ci/run, for bash to source: each named, echoed and timed,
# and none of them lost.
#
#   step NAME COMMAND...    runs it; its failure stops the run at once
#   beside NAME COMMAND...  starts it beside the steps after it, its output
#                           kept in a log of its own
#   joined NAME             waits for it, shows its log, and stops the run
#                           if it failed
#
# Each step runs in a process group of its own, so that it can be ended
# whole, and every process the run starts carries TORMAL_CI_RUN in its
# environment, so that one that left its group (a browser's driver, a
# Wine server, a daemon) is found too. However the run ends (a failure,
# SIGINT or SIGTERM, or its end), every step still running is ended, each
# step beside that was not joined has its log shown with its status and
# how long it ran, and no process of the run is left behind. A step beside
# that has failed stops the run when the next step would start.

TORMAL_CI_RUN=$$.$(date +%s%N)
export TORMAL_CI_RUN

ci_logs=$(mktemp -d)
declare -A ci_beside_pid ci_beside_log ci_beside_start
ci_beside_count=0
ci_foreground_pid=
# Set in a step beside, whose own steps run in its group, one by one.
ci_in_beside=
# How long a step, or a process left behind, has to end after SIGTERM.
ci_grace=${TORMAL_CI_GRACE:-10}

# Waits until no process of the group, or none of the processes given, is
# left, for ci_grace seconds at most; then ends those left with SIGKILL.
ci_end_group() {
  local group=$1 deadline=$((SECONDS + ci_grace))
  kill -TERM -- "-$group" 2>/dev/null || return 0
  while kill -0 -- "-$group" 2>/dev/null && [ $SECONDS -lt $deadline ]; do
    sleep 0.1
  done
  kill -KILL -- "-$group" 2>/dev/null || true
}

ci_alive() {
  local pid
  for pid in "$@"; do
    # A zombie has ended; its parent, or init, reaps it.
    if [ -e "/proc/$pid" ] && ! grep -q '^State:.*Z' "/proc/$pid/status" 2>/dev/null; then
      return 0
    fi
  done
  return 1
}

# Every process but this shell that carries this run's mark.
ci_marked_processes() {
  local environ pid
  for environ in /proc/[0-9]*/environ; do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    if [ "$pid" = "$$" ] || [ "$pid" = "$BASHPID" ]; then continue; fi
    if grep -qxzF -- "TORMAL_CI_RUN=$TORMAL_CI_RUN" "$environ" 2>/dev/null; then
      echo "$pid"
    fi
  done
}

ci_end_leftovers() {
  local -a left
  local deadline=$((SECONDS + ci_grace)) pid names=
  mapfile -t left < <(ci_marked_processes)
  [ ${#left[@]} -gt 0 ] || return 0
  for pid in "${left[@]}"; do
    names+=" $(cat "/proc/$pid/comm" 2>/dev/null)($pid)"
  done
  echo "::: ending what the steps left running:$names" >&2
  kill -TERM "${left[@]}" 2>/dev/null || true
  while ci_alive "${left[@]}" && [ $SECONDS -lt $deadline ]; do
    sleep 0.1
  done
  kill -KILL "${left[@]}" 2>/dev/null || true
}

# The status and end time a step beside wrote as it ended, or nothing yet.
ci_beside_end() { cat "${ci_beside_log[$1]}.end" 2>/dev/null || true; }

# Shows a step beside that will not be joined: ended first, if it still
# runs, then its log, its status and how long it ran.
# One that was ending by itself as it was ended is shown as ended by itself:
# its status says which.
ci_show_beside() {
  local name=$1 pid=${ci_beside_pid[$1]} status=0 ended took
  ended=$(ci_beside_end "$name")
  ci_end_group "$pid"
  wait "$pid" 2>/dev/null || status=$?
  took=$((SECONDS - ci_beside_start[$name]))
  unset 'ci_beside_pid[$name]'
  echo "::: $name (beside the steps above, not joined)"
  cat "${ci_beside_log[$name]}"
  if [ -z "$ended" ] && { [ "$status" -eq 143 ] || [ "$status" -eq 137 ]; }; then
    echo "::: $name: still running after $took s, ended (status $status)" >&2
    return 0
  fi
  if [ -n "$ended" ]; then
    status=${ended% *}
    took=$((${ended#* } - ci_beside_start[$name]))
  fi
  if [ "$status" -ne 0 ]; then
    echo "::: $name: failed, status $status, after $took s" >&2
  else
    echo "::: $name: passed, after $took s" >&2
  fi
}

ci_finish() {
  local status=$? name
  trap '' INT TERM
  if [ -n "$ci_foreground_pid" ]; then
    ci_end_group "$ci_foreground_pid"
    wait "$ci_foreground_pid" 2>/dev/null || true
  fi
  for name in "${!ci_beside_pid[@]}"; do
    ci_show_beside "$name"
  done
  ci_end_leftovers
  rm -rf "$ci_logs"
  exit "$status"
}
trap ci_finish EXIT
ci_on_signal() {
  echo "::: the run got SIG$1: ending every step" >&2
  exit "$2"
}
trap 'ci_on_signal INT 130' INT
trap 'ci_on_signal TERM 143' TERM

# A step beside that has already failed stops the run here.
ci_check_beside() {
  local name ended
  [ -z "$ci_in_beside" ] || return 0
  for name in "${!ci_beside_pid[@]}"; do
    ended=$(ci_beside_end "$name")
    if [ -n "$ended" ] && [ "${ended% *}" -ne 0 ]; then
      ci_show_beside "$name"
      exit "${ended% *}"
    fi
  done
}

step() {
  local name=$1 start=$SECONDS status=0
  shift
  ci_check_beside
  echo "::: $name"
  echo "+ $*"
  if [ -n "$ci_in_beside" ]; then
    "$@" </dev/null || status=$?
  else
    # In the background, waited for: a signal to the run is then handled
    # at once, rather than when the step ends.
    set -m
    "$@" </dev/null &
    ci_foreground_pid=$!
    set +m
    wait "$ci_foreground_pid" || status=$?
    ci_foreground_pid=
  fi
  if [ "$status" -ne 0 ]; then
    echo "::: $name: failed, status $status, after $((SECONDS - start)) s" >&2
    exit "$status"
  fi
  echo "::: $name: $((SECONDS - start)) s"
}

beside() {
  local name=$1 log
  shift
  ci_check_beside
  echo "::: $name: started beside the next steps"
  echo "+ $*"
  ci_beside_count=$((ci_beside_count + 1))
  log=$ci_logs/$ci_beside_count.log
  ci_beside_log[$name]=$log
  ci_beside_start[$name]=$SECONDS
  set -m
  (
    ci_in_beside=1
    ci_beside_pid=()
    # shellcheck disable=SC2064 # the file is named now, the rest read then
    trap "echo \$? \$SECONDS >'$log.end'" EXIT
    "$@"
  ) >"$log" 2>&1 </dev/null &
  ci_beside_pid[$name]=$!
  set +m
}

joined() {
  local name=$1 status=0 ended
  wait "${ci_beside_pid[$name]}" || status=$?
  unset 'ci_beside_pid[$name]'
  echo "::: $name (beside the steps above)"
  cat "${ci_beside_log[$name]}"
  if [ "$status" -ne 0 ]; then
    echo "::: $name: failed, status $status, after $((SECONDS - ci_beside_start[$name])) s" >&2
    exit "$status"
  fi
  ended=$(ci_beside_end "$name")
  echo "::: $name: $((${ended#* } - ci_beside_start[$name])) s, beside the steps above (joined $((SECONDS - ci_beside_start[$name])) s after its start)"
}
