#!/usr/bin/env bash
# The README's two lines on a fresh Debian 12 with nothing installed by
# hand: a root made by `debootstrap --variant=minbase`, entered by chroot.
# The play line runs as a user with sudo, while another install holds
# apt's locks, the test line as root with no sudo installed, each in a
# fresh copy of the last commit's files, or of a source release's, unpacked
# as a player unpacks it; git is never there. Then the user runs the test
# line too, in their own tree, with sudo back. Then tools/deps must find
# nothing left to install. Prints how long each took. Given a .deb, it then
# installs it there as a player would, with apt, and checks that the
# desktop finds the game: its menu entry, icons and metadata in place and
# valid.
#
# Usage: tools/check_fresh_debian.sh [--release TARBALL] [--deb FILE]
# [ROOT]. Needs root, debootstrap and Debian's archive (the machine's own
# apt source). ROOT, build/fresh-debian by default, is made anew and
# removed afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
source=$PWD
# What the game says when its input ends before an answer, from the tests'
# copy of the player's words.
interrupted=$(python3 tests/words.py INTERRUPTED)
release=
if [ "${1:-}" = --release ]; then
  release=$(realpath "$2")
  shift 2
fi
deb=
if [ "${1:-}" = --deb ]; then
  deb=$(realpath "$2")
  shift 2
fi
root=$(realpath -m "${1:-build/fresh-debian}")

fail() {
  echo "fresh Debian check failed: $*" >&2
  exit 1
}
[ "$(id -u)" -eq 0 ] || fail "needs root"
command -v debootstrap >/dev/null || fail "needs debootstrap"

# The archive this machine installs from, or debootstrap's own default.
mirror=$(sed -n 's|^URIs: *\([^ ]*/debian\)/* *$|\1|p' \
           /etc/apt/sources.list.d/*.sources 2>/dev/null | head -n 1)
[ -n "$mirror" ] ||
  mirror=$(sed -n 's|^deb  *\(\[[^]]*\]  *\)\{0,1\}\([^ ]*/debian\)/*  *.*|\2|p' \
             /etc/apt/sources.list 2>/dev/null | head -n 1)

# Never into the machine's own /dev, /proc or /sys, should one of the mounts
# below outlive the run.
mounted=()
holder=
cleanup() {
  [ -z "$holder" ] || kill "$holder" 2>/dev/null || true
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount -l "${mounted[i]}" 2>/dev/null || true
  done
  rm -rf --one-file-system "$root"
}
trap cleanup EXIT

started=$SECONDS

rm -rf --one-file-system "$root"
mkdir -p "$root"
echo "+ debootstrap --variant=minbase bookworm $root ${mirror:-}"
debootstrap --variant=minbase bookworm "$root" ${mirror:+"$mirror"} \
  >"$root.log" 2>&1 || {
  tail -n 30 "$root.log" >&2
  fail "debootstrap"
}
rm -f "$root.log"
echo "debootstrap: $(( SECONDS - started )) s"
for dir in proc sys dev dev/pts; do
  mount --bind "/$dir" "$root/$dir"
  mounted+=("$root/$dir")
done
cp /etc/resolv.conf "$root/etc/resolv.conf"

# The release's files, or the last commit's, as a clone would have them.
copy_sources() {
  mkdir -p "$root$1"
  if [ -n "$release" ]; then
    tar -xzf "$release" -C "$root$1" --strip-components=1
  else
    git -C "$source" archive HEAD | tar -x -C "$root$1"
  fi
}
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin \
  TERM=xterm LANG=C.UTF-8 "$@"; }
# Nothing it builds may lean on git: there is none.
! in_root sh -c 'command -v git' >/dev/null 2>&1 || fail "git is there"

play_line=$(sh tools/readme_line play)
test_line=$(sh tools/readme_line test)

echo "+ as a user with sudo: $play_line </dev/null"
in_root sh -c 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive \
  apt-get install -y -qq sudo >/dev/null && useradd -m player &&
  echo "player ALL=(ALL) NOPASSWD: ALL" >/etc/sudoers.d/player' ||
  fail "could not make the user"
copy_sources /home/player/tormal
in_root chown -R player:player /home/player/tormal
# Another install holds apt's locks as the play line begins, as a freshly
# booted Debian's automatic updates would: first the package lists', until
# the play line says that it waits for them (ten minutes at most), then
# dpkg's, for a while. apt builds its cache outside its locks, so two runs
# that meet there may fail; the stand-in tries its install again, as the
# system's timer would.
# (The hook's text is in single quotes: it looks for the message by the
# part of it before the apostrophe.)
waiting="another install holds apt"
in_root sh -c "apt-get -qq update \
    -o APT::Update::Pre-Invoke::='touch /tmp/lists-held &&
      for _ in \$(seq 6000); do
        grep -qF \"$waiting\" /tmp/play.log 2>/dev/null && exit 0
        sleep 0.1
      done' &&
  for try in 1 2 3; do
    DEBIAN_FRONTEND=noninteractive apt-get -qq -o DPkg::Lock::Timeout=600 \
      -o DPkg::Pre-Invoke::='sleep 20' install -y make && exit 0
    sleep 5
  done; exit 1" >"$root/holder.log" 2>&1 &
holder=$!
# apt runs the hook once it holds the lists' lock: its mark is looked for
# ten times a second, ten minutes at most, as the hook looks for the play
# line's words.
for _ in $(seq 6000); do
  [ ! -e "$root/tmp/lists-held" ] || break
  kill -0 "$holder" 2>/dev/null || break
  sleep 0.1
done
[ -e "$root/tmp/lists-held" ] || {
  tail -n 30 "$root/holder.log" >&2
  fail "the other install never took apt's lock"
}
start=$SECONDS
chroot --userspec=player:player "$root" env -i HOME=/home/player \
  PATH=/usr/bin:/bin TERM=xterm LANG=C.UTF-8 \
  sh -c "cd ~/tormal && $play_line" </dev/null >"$root/tmp/play.log" 2>&1 ||
  fail "the play line: $(tail -n 30 "$root/tmp/play.log")"
out=$(cat "$root/tmp/play.log")
wait "$holder" || {
  tail -n 30 "$root/holder.log" >&2
  fail "the install that held apt's locks"
}
grep -q "another install holds apt's lock" <<<"$out" ||
  fail "the play line did not wait for the other install: $out"
grep -qF -- "$interrupted" <<<"$out" || fail "the game did not play: $out"
echo "play line, fresh: $(( SECONDS - start )) s"

echo "+ as root without sudo: $test_line"
in_root env SUDO_FORCE_REMOVE=yes apt-get purge -y -qq sudo >/dev/null
! in_root sh -c 'command -v sudo' >/dev/null || fail "sudo is still there"
copy_sources /root/tormal
start=$SECONDS
in_root env HOME=/root sh -c "cd /root/tormal && $test_line" \
  >"$root/test.log" 2>&1 </dev/null || {
  tail -n 60 "$root/test.log" >&2
  fail "the test line"
}
grep -E 'tests passed|tests did not run|Skipped' "$root/test.log" || true
echo "test line, after the play line: $(( SECONDS - start )) s"

# And as the user again, with sudo back: every test must pass for someone
# who is not root, in the tree their play line left.
echo "+ as a user with sudo: $test_line"
in_root sh -c 'DEBIAN_FRONTEND=noninteractive apt-get install -y -qq sudo \
  >/dev/null && echo "player ALL=(ALL) NOPASSWD: ALL" >/etc/sudoers.d/player' ||
  fail "could not give the user sudo again"
start=$SECONDS
chroot --userspec=player:player "$root" env -i HOME=/home/player \
  PATH=/usr/bin:/bin TERM=xterm LANG=C.UTF-8 \
  sh -c "cd ~/tormal && $test_line" </dev/null >"$root/tmp/user-test.log" 2>&1 || {
  tail -n 60 "$root/tmp/user-test.log" >&2
  fail "the test line as a user"
}
grep -E 'tests passed|tests did not run|Skipped' "$root/tmp/user-test.log" || true
echo "test line as a user, after root's: $(( SECONDS - start )) s"

echo "+ tools/deps play and test again"
again=$(in_root sh -c 'cd /root/tormal && sh tools/deps play &&
  sh tools/deps test' 2>&1) || fail "tools/deps: $again"
[ -z "$again" ] || fail "tools/deps did something the second time: $again"
if [ -n "$deb" ]; then
  echo "+ apt-get install ./$(basename "$deb")"
  cp "$deb" "$root/tmp/"
  in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
    "/tmp/$(basename "$deb")" >/dev/null 2>&1 || fail "installing $deb"
  entry=/usr/share/applications/tormal.desktop
  in_root grep -qx 'Name\[ru\]=Тормаль' "$entry" ||
    fail "no «Тормаль» in $entry"
  for f in /usr/share/icons/hicolor/48x48/apps/tormal.png \
    /usr/share/icons/hicolor/scalable/apps/tormal.svg \
    /usr/libexec/tormal/tormal-window; do
    in_root test -f "$f" || fail "no $f"
  done
  # The test line installed both validators.
  in_root desktop-file-validate "$entry" || fail "$entry is not valid"
  in_root appstreamcli validate --strict --no-net \
    /usr/share/metainfo/io.github.tormal.tormal.metainfo.xml >/dev/null ||
    fail "the AppStream metadata is not valid"
  echo "the .deb puts «Тормаль» in the menu, with its icons and metadata"
fi
echo "fresh Debian check passed in $(( SECONDS - started )) s"
