#!/usr/bin/env bash
# tools/deps against stand-ins for id, sudo, apt-get and dpkg-query, on a
# PATH that holds nothing else but a few basic tools: what it says, what it
# runs and how it ends, as a user without sudo, a user with sudo, and root
# whose package manager fails.
set -euo pipefail
deps=$(cd "$(dirname "$0")" && pwd)/deps
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# Makes the stand-ins in $work/bin: id says UID; dpkg-query finds every
# package installed or none (INSTALLED yes or no); apt-get writes its
# arguments to the calls file, and fails with APT_FAILS's words when its
# command (update or install) is APT_FAILS_ON; sudo, when there is one,
# writes "sudo" there and runs its command.
stand_ins() {
  local uid=$1 installed=$2 sudo=$3
  rm -rf "${work:?}/bin" && mkdir "$work/bin"
  for tool in cat env grep ls mktemp rm sed sleep; do
    ln -s "$(command -v "$tool")" "$work/bin/$tool"
  done
  # shellcheck disable=SC2016 # the stand-ins expand them
  printf '#!/bin/sh\n[ "$1" = -u ] && echo %s\n' "$uid" >"$work/bin/id"
  if [ "$installed" = yes ]; then
    printf '#!/bin/sh\necho "install ok installed"\n' >"$work/bin/dpkg-query"
  else
    printf '#!/bin/sh\nexit 1\n' >"$work/bin/dpkg-query"
  fi
  cat >"$work/bin/apt-get" <<'END'
#!/bin/sh
echo "apt-get $*" >>"$CALLS"
for word in "$@"; do
  if [ "$word" = "$APT_FAILS_ON" ]; then
    echo "$APT_FAILS" >&2
    exit 100
  fi
done
END
  local written=("$work/bin/id" "$work/bin/dpkg-query" "$work/bin/apt-get")
  if [ "$sudo" = yes ]; then
    # shellcheck disable=SC2016
    printf '#!/bin/sh\necho sudo >>"$CALLS"\nexec "$@"\n' >"$work/bin/sudo"
    written+=("$work/bin/sudo")
  fi
  # Only what was written here: chmod follows the links to the system's
  # own tools, which a user who is not root may not change.
  chmod +x "${written[@]}"
}

# Runs tools/deps SET with the stand-ins; its status, standard error and
# the calls made are left in $status, $errors and $calls.
run_deps() {
  : >"$work/calls"
  status=0
  env -i PATH="$work/bin" CALLS="$work/calls" APT_FAILS_ON="${fails_on:-}" \
    APT_FAILS="${fails_with:-}" /bin/sh "$deps" "$1" \
    >"$work/out" 2>"$work/errors" </dev/null || status=$?
  errors=$(cat "$work/errors")
  calls=$(cat "$work/calls")
}

expect() {
  local what=$1 expected=$2 actual=$3
  [ "$expected" = "$actual" ] && return
  echo "$case: $what:" >&2
  echo "  expected: $expected" >&2
  echo "  actual:   $actual" >&2
  failures=$((failures + 1))
}

case="a user without sudo"
stand_ins 1000 no no
fails_on='' fails_with=''
run_deps play
expect status 2 "$status"
expect "standard error" "tools/deps: not root, and no sudo to install cmake g++ make: run as root: su -c 'apt-get update && apt-get install -y cmake g++ make', then this line again" "$errors"
expect calls "" "$calls"

case="a user with sudo"
stand_ins 1000 no yes
run_deps play
expect status 0 "$status"
expect calls "sudo
apt-get update
sudo
apt-get -o DPkg::Lock::Timeout=600 install -y cmake g++ make" "$calls"

case="root, with everything installed"
stand_ins 0 yes no
run_deps test
expect status 0 "$status"
expect "standard error" "" "$errors"
expect calls "" "$calls"

# Each failure of the package manager is shown whole, and ends tools/deps.
for fails_on in update install; do
  case="root, apt-get $fails_on failing"
  fails_with="E: what apt-get $fails_on said"
  stand_ins 0 no no
  run_deps play
  expect status 1 "$status"
  expect "standard error's last line" "$fails_with" "${errors##*$'\n'}"
done

[ "$failures" -eq 0 ] || exit 1
echo "tools/deps says what it needs, runs what it should and shows each failure"
