#!/usr/bin/env bash
# tools/deps against stand-ins for id, sudo, apt-get and dpkg-query, on a
# PATH that holds nothing else but a few basic tools: what it says, what it
# runs and how it ends, as a user without sudo, a user with sudo, a user
# sudo refuses, one it asks a password of with no terminal, and root whose
# package manager fails; in English and in Russian.
set -euo pipefail
deps=$(cd "$(dirname "$0")" && pwd)/deps
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# Makes the stand-ins in $work/bin: id says UID; dpkg-query finds every
# package installed or none (INSTALLED yes or no); apt-get writes its
# arguments to the calls file, and fails with APT_FAILS's words when its
# command (update or install) is APT_FAILS_ON; sudo, when there is one
# (SUDO yes), writes "sudo" there and runs its command; asked whether it
# would without a password (-n), it says yes, or, as SUDO says, that the
# user may not use it (refused) or that it needs a password (password).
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
  if [ "$sudo" != no ]; then
    cat >"$work/bin/sudo" <<END
#!/bin/sh
if [ "\$1" = -n ]; then
  case $sudo in
    yes) exit 0 ;;
    refused) echo "Sorry, user anna may not run sudo on host." >&2 ;;
    password) echo "sudo: a password is required" >&2 ;;
  esac
  exit 1
fi
echo sudo >>"\$CALLS"
exec "\$@"
END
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
    APT_FAILS="${fails_with:-}" ${locale:+"LANG=$locale"} /bin/sh "$deps" "$1" \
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

# sudo that will not let the user in is not tried: what to run as root is
# said instead.
fails_on='' fails_with=''
case="a user sudo refuses"
stand_ins 1000 no refused
run_deps play
expect status 2 "$status"
expect "standard error" "tools/deps: sudo does not let you install cmake g++ make here: run as root: su -c 'apt-get update && apt-get install -y cmake g++ make', then this line again" "$errors"
expect calls "" "$calls"

case="a user sudo asks a password of, with no terminal"
stand_ins 1000 no password
run_deps play
expect status 2 "$status"
expect "standard error" "tools/deps: sudo asks for a password, and there is no terminal to type it in: run as root: su -c 'apt-get update && apt-get install -y cmake g++ make' to install cmake g++ make, then this line again" "$errors"
expect calls "" "$calls"

# Under a Russian locale every line of its own is Russian; LC_ALL and
# LC_MESSAGES come before LANG.
locale=ru_RU.UTF-8
case="a user without sudo, in Russian"
stand_ins 1000 no no
run_deps play
expect "standard error" "tools/deps: вы не root, а sudo, чтобы установить cmake g++ make, нет: выполните от root su -c 'apt-get update && apt-get install -y cmake g++ make', а затем эту строку снова" "$errors"
case="a user with sudo, in Russian"
stand_ins 1000 no yes
run_deps play
expect "standard error" "tools/deps: устанавливаю cmake g++ make" "$errors"
for way in refused password; do
  case="a user sudo $way, in Russian"
  stand_ins 1000 no $way
  run_deps play
  if ! grep -qF "выполните от root su -c" <<<"$errors" ||
    [ "$(wc -l <<<"$errors")" -ne 1 ]; then
    echo "$case: not one Russian line: $errors" >&2
    failures=$((failures + 1))
  fi
done
case="LC_ALL before LANG"
stand_ins 1000 no yes
locale=ru_RU.UTF-8
: >"$work/calls"
errors=$(env -i PATH="$work/bin" CALLS="$work/calls" LC_ALL=C LANG=ru_RU.UTF-8 \
  /bin/sh "$deps" play 2>&1 >/dev/null </dev/null)
expect "standard error" "tools/deps: installing cmake g++ make" "$errors"
locale=

[ "$failures" -eq 0 ] || exit 1
echo "tools/deps says what it needs, runs what it should and shows each failure"
