#!/usr/bin/env bash
# Builds the Debian package, checks its files and fields, installs it with
# dpkg, plays the installed game from PATH with no input, then removes it
# and checks that nothing is left. Needs root for dpkg, and dpkg-dev for
# the dependencies that dpkg-shlibdeps computes.
set -euo pipefail
cd "$(dirname "$0")/.."

fail() {
  echo "package check failed: $*" >&2
  exit 1
}

# A build of its own, so that the maintainer setting given here stays here.
build=build/package-check
maintainer="Package Check <package-check@example.org>"
rm -rf "$build"
cmake --preset package -B "$build" -DTORMAL_MAINTAINER="$maintainer" >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
(cd "$build" && cpack -G DEB >/dev/null 2>&1)
debs=("$build"/tormal_*.deb)
[ ${#debs[@]} -eq 1 ] || fail "expected one package, found ${debs[*]}"
deb=${debs[0]}
echo "built $deb"

version=$(sed -n 's/^  VERSION \([0-9.]*\)$/\1/p' CMakeLists.txt)
files=(
  /usr/games/tormal
  /usr/share/man/man6/tormal.6.gz
  /usr/share/man/ru/man6/tormal.6.gz
)

# The file list: exactly these files, under the directories that hold them.
expected_list=$(printf '%s\n' ./usr/ ./usr/games/ ./usr/games/tormal \
  ./usr/share/ ./usr/share/man/ ./usr/share/man/man6/ \
  ./usr/share/man/man6/tormal.6.gz ./usr/share/man/ru/ \
  ./usr/share/man/ru/man6/ ./usr/share/man/ru/man6/tormal.6.gz)
actual_list=$(dpkg-deb -c "$deb" | awk '{print $6}' | sort)
[ "$actual_list" = "$(sort <<<"$expected_list")" ] ||
  fail "file list differs:
$(diff <(sort <<<"$expected_list") <(echo "$actual_list"))"
dpkg-deb -c "$deb" | grep '^-rwxr-xr-x root/root .* ./usr/games/tormal$' >/dev/null ||
  fail "the game is not an executable owned by root"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tormal ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] ||
  fail "Architecture: $(field Architecture)"
[ "$(field Maintainer)" = "$maintainer" ] || fail "Maintainer: $(field Maintainer)"
[ "$(field Section)" = games ] || fail "Section: $(field Section)"
[ "$(field Priority)" = optional ] || fail "Priority: $(field Priority)"
[[ "$(field Depends)" == *"libc6 (>= "* ]] || fail "Depends: $(field Depends)"
[ "$(field Description | head -n1)" = \
  "two piles of pebbles, one player against the computer" ] ||
  fail "Description: $(field Description)"
[ "$(field Description | wc -l)" -gt 1 ] || fail "no long description"
echo "file list and fields are as expected"

# Install, and remove again whatever happens next.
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

out=$(mktemp)
status=0
tormal </dev/null >"$out" || status=$?
[ "$status" -eq 0 ] || fail "the installed game exited with $status"
# The opening screen, the first question, and the end of input.
python3 - "$out" <<'PY' || fail "unexpected output: $(od -c "$out" | head -n 20)"
import re, sys
green, reset = "\x1b[32;40m", "\x1b[0m"
expected = re.escape(
    "\n" * 51 + green + "=== ИГРА: ТОРМАЛЬ ===\n"
    "Правила:\n"
    "- Есть две кучки камней.\n"
    "- За ход можно:\n"
    "  а) взять любое количество (≥1) из ОДНОЙ кучки, ИЛИ\n"
    "  б) взять ОДИНАКОВОЕ количество (≥1) из ОБЕИХ кучек.\n"
    "- Побеждает тот, кто заберёт ПОСЛЕДНИЙ камешек.\n"
    "- Игрок ходит первым.\n\n" + green + "Кучка 1: ") + r"(\d+)" + re.escape(" камешков\nКучка 2: ") + r"(\d+)" + \
    re.escape(" камешков" + reset + "\n\n" + green +
              "Из скольких кучек будете брать? (1 или 2): " + reset +
              "\n" + green + "Игра прервана." + reset + "\n")
m = re.fullmatch(expected, open(sys.argv[1], encoding="utf-8").read())
sys.exit(0 if m and 9 <= int(m[1]) <= 23 and 8 <= int(m[2]) <= 24
         and m[1] != m[2] else 1)
PY
rm -f "$out"
echo "the installed game runs from PATH"

dpkg -r tormal >/dev/null
trap - EXIT
for f in "${files[@]}"; do [ ! -e "$f" ] || fail "$f left behind"; done
! dpkg -L tormal >/dev/null 2>&1 || fail "dpkg still lists files of tormal"
status=$(dpkg-query -W -f='${db:Status-Status}' tormal 2>/dev/null || true)
[ -z "$status" ] || [ "$status" = not-installed ] ||
  fail "package status after removal: $status"
echo "removed without a trace"
