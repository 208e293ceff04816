#!/usr/bin/env bash
# Installs the Windows installer under Wine, in a prefix of its own, as a
# player would: checks the files and the Start-menu shortcut, runs the
# installed game through the pipe tests, installs it over the version
# before it (made here from the same installer, with the version number
# and codes changed) to see that it upgrades, removes it, and checks that
# nothing it added is left, on disk or in the registry.
#
# Usage: test_msi.sh MSI E2E_TESTS. E2E_TESTS is the README's tree's
# end-to-end test program. Needs wine64 and msitools; msiexec /qn shows
# nothing, so no display either.
set -euo pipefail
msi=$(realpath "$1")
e2e_tests=$(realpath "$2")
wine64=${TORMAL_WINE64:-/usr/lib/wine/wine64}
wineserver=$(dirname "$wine64")/wineserver
fail() {
  echo "installer check failed: $*" >&2
  exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export WINEPREFIX=$work/prefix WINEDEBUG=-all
export WINEDLLOVERRIDES=winemenubuilder.exe=d
"$wine64" wineboot </dev/null >/dev/null 2>&1
# Wine writes its registry out once its server has stopped.
settle() { "$wineserver" -w; }
settle
user_dir=$(echo "$WINEPREFIX"/drive_c/users/*/AppData)
home=$(dirname "$user_dir")
installed=$user_dir/Local/Programs/Tormal
shortcut="$user_dir/Roaming/Microsoft/Windows/Start Menu/Programs/Тормаль.lnk"

# What the prefix holds: its files, and its registry's keys (without the
# times Wine writes beside them).
snapshot() {
  (cd "$WINEPREFIX" && find drive_c | LC_ALL=C sort)
  sed -n 's/^\(\[[^]]*\]\).*/\1/p' "$WINEPREFIX"/*.reg | LC_ALL=C sort
}
msiexec() { "$wine64" msiexec "$@" /qn; }
property() { msiinfo export "$1" Property | sed -n "s/^$2\t//p" | tr -d '\r'; }

# The summary's strings are in the code page it declares, 1251, as
# Explorer reads them; every GUID is in upper case.
summary() { msiinfo suminfo "$1" | sed -n "s/^$2: //p" | iconv -f CP1251 -t UTF-8; }
[ "$(summary "$msi" Subject)" = "Тормаль — игра в камешки" ] ||
  fail "the summary's subject reads as $(summary "$msi" Subject)"
guids=$(summary "$msi" 'Revision number (UUID)'
  for table in Property Component Upgrade; do msiinfo export "$msi" "$table"; done)
lower=$(grep -oE '\{[0-9A-Fa-f-]{36}\}' <<<"$guids" | grep '[a-f]' || true)
[ -z "$lower" ] || fail "GUIDs in lower case: $lower"
echo "the summary is in code page 1251 and every GUID in upper case"

# The version before this one: the same installer, numbered lower, with
# codes of its own.
version=$(property "$msi" ProductVersion)
old_code=$(property "$msi" ProductCode)
previous=$work/previous.msi
cp "$msi" "$previous"
msibuild "$previous" \
  -q "UPDATE \`Property\` SET \`Value\`='0.9.0' WHERE \`Property\`='ProductVersion'" \
  -q "UPDATE \`Property\` SET \`Value\`='{00000000-0000-4000-8000-000000000090}' WHERE \`Property\`='ProductCode'" \
  -s "$(printf 'Тормаль 0.9.0' | iconv -f UTF-8 -t CP1251)" "The tormal authors" "x64;1049" \
     "{00000000-0000-4000-8000-000000000091}"

before=$(snapshot)
[ -n "$(sed -n '/^\[/p' "$WINEPREFIX"/*.reg)" ] || fail "no Wine prefix"
msiexec /i "$previous"
[ -f "$installed/tormal.exe" ] || fail "version 0.9.0 did not install"
msiexec /i "$msi"
settle
for file in tormal.exe README.txt LICENSE.txt; do
  [ -f "$installed/$file" ] || fail "$file is not installed"
done
[ -f "$shortcut" ] || fail "no Start-menu shortcut «Тормаль»"
registry=$(cat "$WINEPREFIX"/*.reg)
grep -qi "${old_code//[\{\}]/}" <<<"$registry" ||
  fail "version $version is not registered"
! grep -qi "00000000-0000-4000-8000-000000000090" <<<"$registry" ||
  fail "version 0.9.0 is still registered after the upgrade"
echo "installed: version $version over 0.9.0, the game, its README, the licence and the shortcut"

# The installed game, through pipes, as the Windows build's tests play it.
TORMAL_TEST_LAUNCHER=$wine64 TORMAL_TEST_PROGRAM=$installed/tormal.exe \
  "$e2e_tests" --gtest_filter='PipeTest.*' --gtest_brief=1

msiexec /x "$msi"
settle
# What is new since before the first install may only be Windows
# Installer's own: its cache folders and keys, emptied again; nothing may
# name the game.
left=$(diff <(echo "$before") <(snapshot) | sed -n 's/^> //p' || true)
while IFS= read -r entry; do
  case $entry in
    "") ;;
    drive_c/*/Installer)
      [ -z "$(ls -A "$WINEPREFIX/$entry")" ] || fail "left in $entry: $(ls -A "$WINEPREFIX/$entry")" ;;
    drive_c/*) fail "removed, it leaves $entry" ;;
    *) with_values=$(awk -v key="$entry" '
         /^\[/ { current = substr($0, 1, index($0, "]")) }
         /^["@]/ && current == key { print; exit }' "$WINEPREFIX"/*.reg)
       [ -z "$with_values" ] || fail "removed, it leaves $entry holding $with_values" ;;
  esac
done <<<"$left"
! grep -qi tormal "$WINEPREFIX"/*.reg || fail "the registry still names the game:
$(grep -i tormal "$WINEPREFIX"/*.reg)"
echo "removed: nothing of the game's left behind"
[ -d "$home" ] || fail "the user's folder went too"
