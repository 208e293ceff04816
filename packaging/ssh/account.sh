#!/bin/sh
# Makes the account that plays over SSH (sshd_config): `tormal`, a system
# account whose home is / (nothing of its own to write), whose shell is the
# game itself (nothing to run but the game, over SSH or any other way in),
# and whose password is empty (sshd lets it in with no password, as
# sshd_config allows for this account alone). Run as root:
#   sh account.sh [game [account]]   the game's path, /usr/games/tormal by
#                                    default; the account's name, tormal
# `userdel tormal` takes it away.
set -eu
game=${1:-/usr/games/tormal}
account=${2:-tormal}
[ -x "$game" ] || { echo "account.sh: no game at $game" >&2; exit 1; }
useradd --system --home-dir / --no-create-home --shell "$game" \
  --comment "tormal over SSH" "$account"
passwd --delete "$account" >/dev/null
