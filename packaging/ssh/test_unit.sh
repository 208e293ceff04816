#!/usr/bin/env bash
# The kit's systemd unit, tried under systemd itself: a Debian 12 root made
# by `debootstrap --variant=minbase` with systemd, dbus and openssh-server,
# booted by systemd-nspawn with a network of its own, and set up as the
# operator's page says (docs/ssh.md): the game, account.sh, sshd_config, a
# host key and tormal-ssh.service, enabled. Then, inside it:
# - the unit has started at boot, and a game plays through the door;
# - the system's ssh.service stopped (which removes /run/sshd), the door
#   still plays; the door stopped, the system's sshd still answers;
# - a reload reads the configuration again, and the door plays on;
# - `systemd-analyze security` rates the unit's exposure 4.0 or lower;
# - with tormal-ssh.nft loaded (its caps lowered to 2 games for one
#   address and 4 for the host), a game beyond either is refused at once
#   while the others play on, and one ended makes room for the next.
# The container and its root are taken away afterwards, also when a check
# fails.
#
# Usage: test_unit.sh GAME [ROOT]. Needs root, debootstrap,
# systemd-container and Debian's archive (the machine's own apt source).
# ROOT, build/ssh-unit-root by default, is made anew and removed afterwards.
set -euo pipefail
kit=$(cd "$(dirname "$0")" && pwd)
game=$(realpath "$1")
root=$(realpath -m "${2:-build/ssh-unit-root}")
fail() {
  echo "SSH unit check failed: $*" >&2
  exit 1
}
[ "$(id -u)" -eq 0 ] || fail "needs root"
command -v debootstrap >/dev/null || fail "no debootstrap (apt-get install debootstrap)"
command -v nft >/dev/null || fail "no nft (apt-get install nftables)"
command -v systemd-nspawn >/dev/null ||
  fail "no systemd-nspawn (apt-get install systemd-container)"
question=$(python3 "$kit/../../tests/words.py" HOW_MANY_PILES)
# What is waited for, each by the event itself (processes.py).
watch() { python3 "$kit/processes.py" "$@"; }
refusal=$(python3 "$kit/../../tests/words.py" NOT_A_NUMBER)

work=$(mktemp -d)
container=
held=()
# The games held are ended first, their clients inside and out: the
# container's shutdown waits for the processes entered into it. Then the container, killed if it has not
# ended within 30 s.
init=
cleanup() {
  [ -z "$init" ] || nsenter --target "$init" --all pkill -KILL -x ssh 2>/dev/null || true
  [ ${#held[@]} -eq 0 ] || kill -KILL "${held[@]}" 2>/dev/null || true
  if [ -n "$container" ] && kill "$container" 2>/dev/null; then
    watch ended "$container" 30 || kill -KILL "$container" 2>/dev/null || true
  fi
  rm -rf "$root" "$work"
}
trap cleanup EXIT

rm -rf "$root"
mirror=$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1)
mirror=${mirror:-$(awk '$1 == "deb" && $3 == "bookworm" {print $2; exit}' /etc/apt/sources.list 2>/dev/null)}
debootstrap --variant=minbase \
  --include=systemd,systemd-sysv,dbus,openssh-server,nftables,procps \
  bookworm "$root" ${mirror:+"$mirror"} >"$root.log" 2>&1 ||
  fail "debootstrap failed: $(tail -5 "$root.log")"
rm -f "$root.log"

# The host's side, as docs/ssh.md has it.
install -m 755 "$game" "$root/usr/games/tormal"
cp "$kit/account.sh" "$root/tmp/account.sh"
chroot "$root" sh /tmp/account.sh >/dev/null
mkdir -p "$root/etc/tormal"
cp "$kit/sshd_config" "$root/etc/tormal/sshd_config"
ssh-keygen -q -t ed25519 -N '' -f "$root/etc/tormal/ssh_host_ed25519_key"
cp "$kit/tormal-ssh.service" "$root/etc/systemd/system/"
# The caps, lowered so that a few games reach them.
sed -e 's/ct count over 30 }/ct count over 2 }/' \
  -e 's/ct count over 1000 reject/ct count over 4 reject/' \
  "$kit/tormal-ssh.nft" >"$root/etc/tormal/tormal-ssh.nft"
[ "$(grep -c 'ct count over [24] ' "$root/etc/tormal/tormal-ssh.nft")" = 3 ] ||
  fail "tormal-ssh.nft has changed its shape"
ln -s /etc/systemd/system/tormal-ssh.service \
  "$root/etc/systemd/system/multi-user.target.wants/tormal-ssh.service"

# Booted with no host systemd to register with; nspawn says it is ready
# once the container's systemd has finished booting. Its systemd is
# nspawn's own child.
container=$(watch ready "$work/nspawn.log" 180 systemd-nspawn --quiet \
  --directory="$root" --boot --private-network --register=no --keep-unit \
  --console=passive --notify-ready=yes) ||
  fail "the container did not boot: $(tail -5 "$work/nspawn.log")"
init=$(pgrep -P "$container" -x systemd) || fail "the container has no systemd"
inside() { nsenter --target "$init" --all "$@"; }
state=$(timeout 120 nsenter --target "$init" --all systemctl is-system-running --wait || true)
[ "$state" = running ] || fail "the container's boot ended $state: $(inside systemctl --failed --no-legend)"

client=(-tt -F none -p 2222 -o BatchMode=yes -o StrictHostKeyChecking=no
  -o UserKnownHostsFile=/dev/null -o LogLevel=ERROR)
# One short game through the door, from inside, from address $2 (127.0.0.1
# by default): the first question, an
# answer refused, the end of the input (Ctrl+D at a line's start), and
# ssh's status the game's.
play() {
  local shown
  shown=$(printf 'x\n\004' | inside timeout 30 ssh "${client[@]}" -b "${2:-127.0.0.1}" \
    tormal@127.0.0.1 2>&1) || fail "$1: ssh ended $?: $shown"
  case $shown in
  *"$question"*"$refusal"*) ;;
  *) fail "$1: no game: $shown" ;;
  esac
}

[ "$(inside systemctl is-active tormal-ssh)" = active ] ||
  fail "tormal-ssh did not start at boot: $(inside journalctl -u tormal-ssh --no-pager)"
play "a game at boot"
echo "the unit starts at boot, and a game plays through the door"

inside systemctl stop ssh
! inside test -e /run/sshd || fail "stopping ssh.service left /run/sshd: the check checks nothing"
play "a game with the system's ssh stopped"
inside systemctl start ssh
inside systemctl stop tormal-ssh
banner=$(inside timeout 10 bash -c 'exec 3<>/dev/tcp/127.0.0.1/22 && head -c 8 <&3') ||
  fail "the system's sshd did not answer with the door stopped"
[ "$banner" = SSH-2.0- ] || fail "port 22 said $banner"
inside systemctl start tormal-ssh
play "a game once the door started again"
echo "either server stops and starts without the other"

inside systemctl reload tormal-ssh
play "a game after a reload"
echo "a reload keeps the door open"

exposure=$(inside systemd-analyze security tormal-ssh --no-pager |
  sed -n 's/.*Overall exposure level for tormal-ssh.service: \([0-9.]*\).*/\1/p')
[ -n "$exposure" ] || fail "systemd-analyze gave no exposure"
awk -v e="$exposure" 'BEGIN { exit !(e <= 4.0) }' ||
  fail "the unit's exposure is $exposure, above 4.0"
echo "the unit's exposure is $exposure"

# The caps. A game held open from an address: its keys and what it shows
# go through FIFOs of the host's, held open here, and it has begun once
# its first question is shown. Ctrl+D ends it.
holds=0
hold() {
  holds=$((holds + 1))
  mkfifo "$work/keys$holds" "$work/shown$holds"
  exec {keys}<>"$work/keys$holds" {shown}<>"$work/shown$holds"
  inside setsid ssh "${client[@]}" -b "$1" tormal@127.0.0.1 <&"$keys" >&"$shown" 2>&1 &
  held+=($!)
  disown "$!"
  eval "keys$holds=$keys"
  watch says "$work/shown$holds" "$question" 60 || fail "no game held from $1"
}
end_held() {
  local keys="keys$1"
  printf '\004' >&"${!keys}"
  watch ended "${held[$1 - 1]}" 60 || fail "the game held ${1}th did not end"
}
games() { inside pgrep -c -u tormal -x tormal || true; }
refused() {
  if printf '\004' | inside timeout 30 ssh "${client[@]}" -b "$1" tormal@127.0.0.1 >/dev/null 2>&1; then
    fail "a game from $1 was let in beyond the cap"
  fi
}
inside nft -f /etc/tormal/tormal-ssh.nft
hold 127.0.0.2
hold 127.0.0.2
refused 127.0.0.2
play "a game from another address beside them" 127.0.0.3
hold 127.0.0.3
hold 127.0.0.4
[ "$(games)" = 4 ] || fail "four games held, but $(games) games"
refused 127.0.0.5
end_held 4
play "a game once another has ended" 127.0.0.5
[ "$(games)" = 3 ] || fail "the games held did not play on: $(games) of 3"
echo "one address holds 2 games and the host 4 at the check's caps; the next is refused, the others play on"
echo "the SSH unit passed"
