#!/usr/bin/env bash
# Checks a Debian package's files and fields, installs it with
# dpkg, plays the installed game from PATH with no input, then removes it
# and checks that nothing is left. Needs root for dpkg, and dpkg-dev for
# the dependencies that dpkg-shlibdeps computes.
#
# Usage: test_deb.sh [PRESET]. PRESET is a configure preset, `package` by
# default, whose workflow has made its package (cmake --workflow --preset
# PRESET); a cross build's (linux-arm64, ...) is checked the same way, its
# package installed beside the machine's own architecture (multiarch) and
# its game run under qemu-user; where that architecture has no libc6 here
# (riscv64 on Debian 12), its game is run from the unpacked package.
set -euo pipefail
cd "$(dirname "$0")/../.."
preset=${1:-package}

fail() {
  echo "package check failed: $*" >&2
  exit 1
}

# The package the preset's workflow made, in its build tree; `package`'s
# is built again in a tree of its own, with a maintainer set, so that the
# setting is seen to reach the package (its changelogs too, which the RPM
# check reads from the same tree).
if [ "$preset" = package ]; then
  build=$(bash packaging/package_check_build.sh DEB)
  maintainer=$(bash packaging/package_check_build.sh --maintainer)
else
  build=build/$preset
  [ -f "$build/CMakeCache.txt" ] ||
    fail "no $build: run cmake --workflow --preset $preset first"
  maintainer=$(sed -n 's/^TORMAL_MAINTAINER:[A-Z]*=//p' "$build/CMakeCache.txt")
fi

# The architecture the game was built for, and what runs it here: another
# architecture's game runs under qemu-user, as the build's tests run it.
cached() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
arch=$(cached TORMAL_DEBIAN_ARCHITECTURE)
[ -n "$arch" ] || fail "no Debian architecture for the build"
run=()
if [ "$arch" != "$(dpkg --print-architecture)" ]; then
  qemu=$(cached TORMAL_QEMU)
  [ -x "$qemu" ] || fail "no qemu-user to run the $arch game"
  IFS=';' read -r -a qemu_env <<<"$(cached TORMAL_QEMU_ENV)"
  run=(env "${qemu_env[@]}" "$qemu")
fi
# dpkg installs the package only where its architecture's libc6 is
# installed (multiarch). Debian 12 has none for riscv64: there the packaged
# game is run from the unpacked package instead, on the cross toolchain's
# runtime.
installable=true
if [ "$(dpkg-query -W -f='${db:Status-Status}' "libc6:$arch" 2>/dev/null)" != \
  installed ]; then
  installable=false
  echo "no libc6:$arch here: the package is checked and its game run unpacked, not installed"
fi
debs=("$build"/tormal_*.deb)
[ ${#debs[@]} -eq 1 ] || fail "expected one package, found ${debs[*]}"
deb=${debs[0]}
echo "built $deb"

version=$(sed -n 's/^  VERSION \([0-9.]*\)$/\1/p' CMakeLists.txt)
files=(
  /usr/games/tormal
  /usr/libexec/tormal/tormal-window
  /usr/share/applications/tormal.desktop
  /usr/share/icons/hicolor/{16x16,22x22,24x24,32x32,48x48,64x64,128x128,256x256}/apps/tormal.png
  /usr/share/icons/hicolor/scalable/apps/tormal.svg
  /usr/share/metainfo/io.github.tormal.tormal.metainfo.xml
  /usr/share/doc/tormal/README
  /usr/share/doc/tormal/changelog.gz
  /usr/share/doc/tormal/copyright
  /usr/share/doc/tormal/ssh/{account.sh,haproxy.cfg,ssh.md,ssh.ru.md,sshd_config,tormal-ssh.nft,tormal-ssh.service}
  /usr/share/lintian/overrides/tormal
  /usr/share/man/man6/tormal.6.gz
  /usr/share/man/ru/man6/tormal.6.gz
)

# The file list: exactly these files, under the directories that hold them.
expected_list=$(for f in "${files[@]}"; do
  dir=$f
  while dir=${dir%/*}; [ -n "$dir" ]; do echo ".$dir/"; done
  echo ".$f"
done | sort -u)
actual_list=$(dpkg-deb -c "$deb" | awk '{print $6}' | sort)
[ "$actual_list" = "$(sort <<<"$expected_list")" ] ||
  fail "file list differs:
$(diff <(sort <<<"$expected_list") <(echo "$actual_list"))"
for program in games/tormal libexec/tormal/tormal-window; do
  dpkg-deb -c "$deb" | grep "^-rwxr-xr-x root/root .* ./usr/$program\$" >/dev/null ||
    fail "$program is not an executable owned by root"
done

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tormal ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$arch" ] ||
  fail "Architecture: $(field Architecture)"
[ "$(field Maintainer)" = "$maintainer" ] || fail "Maintainer: $(field Maintainer)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
[ "$(field Priority)" = optional ] || fail "Priority: $(field Priority)"
# The C++ runtime is shared, as in Debian's own packages. Its version comes
# from its symbols file, which the cross toolchain's copy lacks: without
# multiarch the dependency is on any libstdc++6, as that copy's shlibs say.
libstdcxx="libstdc++6 (>= "
$installable || libstdcxx="libstdc++6"
[[ "$(field Depends)" == *"libc6 (>= "* &&
  "$(field Depends)" == *"$libstdcxx"* ]] ||
  fail "Depends: $(field Depends)"
[ "$(field Description | head -n1)" = \
  "two piles of pebbles, one player against the computer" ] ||
  fail "Description: $(field Description)"
[ "$(field Description | wc -l)" -gt 1 ] || fail "no long description"
echo "file list and fields are as expected"

# Debian's own checks: lintian with every tag shown, and the hardening of
# the binary (whose control-flow notes this distribution's start-up files
# lack, so that line is not asked for).
tags=$(lintian --pedantic -I "$deb" 2>/dev/null) || true
[ -z "$tags" ] || fail "lintian:
$tags"
staged=$(mktemp -d)
dpkg-deb -x "$deb" "$staged"
# It exits non-zero for the lines not asked for; the lines decide here.
for program in games/tormal libexec/tormal/tormal-window; do
  hardening=$(hardening-check "$staged/usr/$program" 2>/dev/null) || true
  for line in "Position Independent Executable: yes" "Stack protected: yes" \
    "Read-only relocations: yes" "Immediate binding: yes"; do
    grep -qF "$line" <<<"$hardening" || fail "hardening-check:
$hardening"
  done
done
entry=$staged/usr/share/applications/tormal.desktop
grep -qx 'Exec=/usr/libexec/tormal/tormal-window /usr/games/tormal' "$entry" ||
  fail "the menu entry does not start the packaged game: $(grep Exec "$entry")"
echo "lintian and hardening-check pass, and the menu entry names the game"

if $installable; then
  # Install, and remove again whatever happens next.
  rm -rf "$staged"
  dpkg -i "$deb" >/dev/null
  trap 'dpkg -r tormal >/dev/null 2>&1 || true' EXIT
  for f in "${files[@]}"; do [ -f "$f" ] || fail "$f not installed"; done

  # Debian puts /usr/games on a user's PATH; root's default PATH lacks it.
  case ":$PATH:" in
    *:/usr/games:*) ;;
    *) PATH="$PATH:/usr/games" ;;
  esac
  [ "$(command -v tormal)" = /usr/games/tormal ] ||
    fail "tormal from PATH is $(command -v tormal || echo nothing)"
  game=$(command -v tormal)
else
  trap 'rm -rf "$staged"' EXIT
  game=$staged/usr/games/tormal
fi

out=$(mktemp)
reference=$(mktemp)
status=0
${run[@]+"${run[@]}"} "$game" </dev/null >"$out" || status=$?
[ "$status" -eq 0 ] || fail "the packaged game exited with $status"
# The opening screen, the first question and the end of input, byte for
# byte as the game in the build tree writes them (whose bytes the end-to-end
# tests check); only the deal may differ.
${run[@]+"${run[@]}"} "$build/tormal" </dev/null >"$reference"
# The pile lines as the tests' copy of the words has them, as sed patterns
# capturing the count or the pile; the text holds no character that sed
# would read as more than itself.
count_pattern=$(python3 tests/words.py PILE_LINE 'pile=[12]' 'count=\([0-9]*\)')
pile_pattern=$(python3 tests/words.py PILE_LINE 'pile=\([12]\)' 'count=[0-9]*')
piles() { sed -n "s/^.*$count_pattern.*\$/\\1/p" "$1"; }
mapfile -t deal < <(piles "$out")
if ! { [ ${#deal[@]} -eq 2 ] && [ "${deal[0]}" -ne "${deal[1]}" ] &&
  [ "${deal[0]}" -ge 9 ] && [ "${deal[0]}" -le 23 ] &&
  [ "${deal[1]}" -ge 8 ] && [ "${deal[1]}" -le 24 ]; }; then
  fail "no valid deal shown: $(od -c "$out" | head -n 20)"
fi
without_deal() { sed "s/$pile_pattern/pile \\1/" "$1"; }
cmp -s <(without_deal "$out") <(without_deal "$reference") ||
  fail "unexpected output: $(od -c "$out" | head -n 20)"
rm -f "$out" "$reference"
if ! $installable; then
  echo "the packaged game runs, unpacked"
  exit 0
fi
echo "the installed game runs from PATH"

# The manual pages as the README says to read them, with the version.
if command -v man >/dev/null 2>&1; then
  page() { MANWIDTH=80 man "$@" 6 tormal 2>/dev/null | tr -s ' '; }
  page | grep -q 'ENDING THE GAME' || fail "man 6 tormal: $(page)"
  page -L ru | grep -q 'ОКОНЧАНИЕ ИГРЫ' || fail "man -L ru 6 tormal: $(page -L ru)"
  page | grep -q "tormal $version" || fail "no version in the manual page"
  echo "man 6 tormal and man -L ru 6 tormal show the pages"
elif [ "${CI:-}" = true ]; then
  fail "no man here to read the manual pages (Debian: sudo apt-get install man-db)"
else
  echo "no man here: the manual pages are not read (Debian: man-db)"
fi

dpkg -r tormal >/dev/null
trap - EXIT
for f in "${files[@]}"; do [ ! -e "$f" ] || fail "$f left behind"; done
! dpkg -L tormal >/dev/null 2>&1 || fail "dpkg still lists files of tormal"
status=$(dpkg-query -W -f='${db:Status-Status}' tormal 2>/dev/null || true)
[ -z "$status" ] || [ "$status" = not-installed ] ||
  fail "package status after removal: $status"
echo "removed without a trace"
