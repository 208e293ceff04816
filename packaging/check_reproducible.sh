#!/usr/bin/env bash
# Builds the packages and archives of the last commit in a fresh clone, in
# a directory of another name, and fails unless each is the same bytes as
# the same file built elsewhere: by default a second fresh clone built
# after the first; with --against DIR, the files already in DIR, such as
# the build/artefacts that the workflows filled in a clean tree.
#
# Usage: check_reproducible.sh [--against DIR] [PRESET...]: presets whose
# packages (cpack) and archives (the portable tarball; the source release
# of `dist`) are built; `package` by default. Each collects them in
# build/artefacts.
set -euo pipefail
cd "$(dirname "$0")/.."
against=
if [ "${1:-}" = --against ]; then
  against=$(realpath "$2")
  shift 2
fi
presets=("$@")
[ ${#presets[@]} -gt 0 ] || presets=(package)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trees=(a another-tree)
[ -z "$against" ] || trees=(another-tree)
# One preset's packages, in the clone named.
# shellcheck disable=SC2317 # xargs calls it
build() {
  local clone=$1 preset=$2
  cd "$clone" &&
    cmake --preset "$preset" -DBUILD_TESTING=OFF --no-warn-unused-cli \
      >/dev/null &&
    cmake --build --preset "$preset" -j "$(nproc)" >/dev/null &&
    # The source release is an archive alone, with no package to make.
    if [ "$preset" != dist ]; then cpack --preset "$preset" >/dev/null; fi
}
export -f build
for tree in "${trees[@]}"; do
  git clone --quiet . "$work/$tree/tormal"
  # Two presets at a time: one compiles while the other configures or
  # links, which take one core each. Each preset has a tree of its own and
  # packages of their own names.
  # shellcheck disable=SC2016 # the inner shell expands them
  printf '%s\n' "${presets[@]}" |
    xargs -P 2 -I '{}' bash -c 'build "$0" "$1"' "$work/$tree/tormal" '{}'
done

first=${against:-$work/${trees[0]}/tormal/build/artefacts}
second=$work/another-tree/tormal/build/artefacts
[ "$(realpath "$first")" != "$(realpath "$second")" ] || {
  echo "the two builds are one tree" >&2
  exit 1
}
status=0
[ -n "$(ls -A "$second")" ] || { echo "nothing was built" >&2; exit 1; }
diff <(ls "$first") <(ls "$second") || status=1
for file in "$second"/*; do
  name=$(basename "$file")
  if cmp -s "$file" "$first/$name"; then
    echo "the same both times: $name $(sha256sum <"$file" | cut -c1-16)"
  else
    echo "two builds of one commit differ: $name" >&2
    case $name in
      *.deb) diff <(dpkg-deb -c "$first/$name") <(dpkg-deb -c "$file") ;;
      *.rpm) diff <(rpm -qlvp "$first/$name") <(rpm -qlvp "$file") ;;
      *.tar.gz) diff <(tar tzvf "$first/$name") <(tar tzvf "$file") ;;
    esac >&2 || true
    status=1
  fi
done
exit $status
