#!/bin/sh
# Makes the account that plays over SSH (sshd_config): `tormal`, a system
# account whose home is / (nothing of its own to write), whose shell is the
# game itself (nothing to run but the game, over SSH or any other way in),
# and whose password is empty (sshd lets it in with no password, as
# sshd_config allows for this account alone). Run as root:
#   sh account.sh [game [account]]   the game's path, /usr/games/tormal by
#                                    default; the account's name, tormal
# `userdel tormal` takes it away. Run again, it changes nothing, and says
# so; an account of that name that is otherwise is left as it is, and
# said.
set -eu
game=${1:-/usr/games/tormal}
account=${2:-tormal}
fail() {
  echo "account.sh: $*" >&2
  exit 1
}
[ -x "$game" ] || fail "no game at $game"
if entry=$(getent passwd "$account"); then
  home_and_shell=$(printf '%s\n' "$entry" | cut -d: -f6,7)
  [ "$home_and_shell" = "/:$game" ] ||
    fail "an account $account is there already, not this one (home and shell $home_and_shell): remove it with userdel $account, or name another"
  [ -z "$(getent shadow "$account" | cut -d: -f2)" ] ||
    fail "the account $account is there already, with a password: remove it with userdel $account, then run this again"
  echo "account.sh: the account $account is there already, as it should be"
  exit 0
fi
useradd --system --home-dir / --no-create-home --shell "$game" \
  --comment "tormal over SSH" "$account"
passwd --delete "$account" >/dev/null
