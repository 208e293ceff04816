#!/usr/bin/env bash
# Builds the RPM package (packaging/package_check_build.sh), checks its
# files, fields and changelog, runs rpmlint with the project's settings and
# filters, installs it into a scratch root (no dependencies are checked
# there), plays the installed game through a pipe, erases it and checks
# that nothing is left. Needs rpm and rpmlint (Debian: rpm, rpmlint).
set -euo pipefail
cd "$(dirname "$0")/../.."
# What the game says when its input ends before an answer, from the tests'
# copy of the player's words.
interrupted=$(python3 tests/words.py INTERRUPTED)

fail() {
  echo "RPM check failed: $*" >&2
  exit 1
}

# The tree the .deb check builds too, with a maintainer of its own.
build=$(bash packaging/package_check_build.sh RPM)
maintainer=$(bash packaging/package_check_build.sh --maintainer)
version=$(sed -n 's/^  VERSION \([0-9.]*\)$/\1/p' CMakeLists.txt)
rpm_file=$build/tormal-$version-1.$(uname -m).rpm
[ -f "$rpm_file" ] || fail "no $rpm_file"
echo "built $rpm_file"

icons=$(for size in 16 22 24 32 48 64 128 256; do
  echo "/usr/share/icons/hicolor/${size}x$size/apps/tormal.png"
done)
expected=$(sort <<EOF
/usr/bin/tormal
/usr/libexec/tormal
/usr/libexec/tormal/tormal-window
/usr/share/applications/tormal.desktop
$icons
/usr/share/icons/hicolor/scalable/apps/tormal.svg
/usr/share/metainfo/io.github.tormal.tormal.metainfo.xml
/usr/share/doc/tormal
/usr/share/doc/tormal/NEWS.md
/usr/share/doc/tormal/README
/usr/share/doc/tormal/ssh
/usr/share/doc/tormal/ssh/account.sh
/usr/share/doc/tormal/ssh/haproxy.cfg
/usr/share/doc/tormal/ssh/ssh.md
/usr/share/doc/tormal/ssh/ssh.ru.md
/usr/share/doc/tormal/ssh/sshd_config
/usr/share/doc/tormal/ssh/tormal-ssh.nft
/usr/share/doc/tormal/ssh/tormal-ssh.service
/usr/share/licenses/tormal
/usr/share/licenses/tormal/LICENSE
/usr/share/man/man6/tormal.6.gz
/usr/share/man/ru/man6/tormal.6.gz
EOF
)
[ "$(rpm -qlp "$rpm_file" | sort)" = "$expected" ] ||
  fail "file list differs:
$(diff <(echo "$expected") <(rpm -qlp "$rpm_file" | sort))"
[ "$(rpm -qp --qf '[%{FILEFLAGS:fflags} %{FILENAMES}\n]' "$rpm_file" |
  grep ' /usr/share/licenses/tormal/LICENSE$')" = \
  "l /usr/share/licenses/tormal/LICENSE" ] || fail "the licence is no %license"
field() { rpm -qp --qf "%{$1}" "$rpm_file"; }
[ "$(field LICENSE)" = MIT ] || fail "License: $(field LICENSE)"
[ "$(field PACKAGER)" = "$maintainer" ] || fail "Packager: $(field PACKAGER)"
[ "$(field SUMMARY)" = \
  "Two piles of pebbles, one player against the computer" ] ||
  fail "Summary: $(field SUMMARY)"
rpm -qp --changelog "$rpm_file" | grep -q "^\* .* $maintainer - $version-1$" ||
  fail "changelog: $(rpm -qp --changelog "$rpm_file")"
rpm -qp --requires "$rpm_file" | grep -q '^libstdc++.so.6' ||
  fail "the C++ runtime is not a dependency"
echo "file list, fields and changelog are as expected"

lint=$(rpmlint -c packaging/rpm/rpmlint.toml -r packaging/rpm/rpmlintrc \
  "$rpm_file" 2>&1) || fail "rpmlint:
$lint"
grep -q ' 0 errors, 0 warnings' <<<"$lint" || fail "rpmlint:
$lint"
echo "rpmlint passes"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
# rpm in the scratch root, without Debian's advice to use alien instead.
in_root() {
  local out status=0
  out=$(rpm --root "$root" --dbpath /var/lib/rpm "$@" 2>&1) || status=$?
  grep -v -e 'should not be used directly' -e 'assuming you know' \
    -e '^$' <<<"$out" || true
  return $status
}
in_root --initdb
in_root -i --nodeps "$rpm_file"
for f in $expected; do [ -e "$root$f" ] || fail "$f not installed"; done
out=$("$root/usr/bin/tormal" </dev/null) || fail "the installed game failed"
grep -qF -- "$interrupted" <<<"$out" || fail "unexpected output: $out"
entry=$root/usr/share/applications/tormal.desktop
grep -qx 'Exec=/usr/libexec/tormal/tormal-window /usr/bin/tormal' "$entry" ||
  fail "the menu entry does not start the installed game: $(grep Exec "$entry")"
echo "the installed game runs, and the menu entry names it"
in_root -e tormal
# Only the directories that the system's own packages would own remain.
left=$(cd "$root" && find . -path ./var/lib/rpm -prune -o \
  -path ./usr/lib/sysimage -prune -o ! -type d -print)
[ -z "$left" ] || fail "left behind: $left"
for dir in /usr/share/doc/tormal /usr/share/licenses/tormal; do
  [ ! -e "$root$dir" ] || fail "$dir left behind"
done
! in_root -q tormal >/dev/null || fail "rpm still knows tormal"
echo "erased without a trace"
