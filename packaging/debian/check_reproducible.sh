#!/usr/bin/env bash
# Builds the Debian packages from two clones of the last commit, in
# directories of different names and one after the other, and fails unless
# each package is the same bytes both times.
#
# Usage: check_reproducible.sh [PRESET...]: configure presets whose package
# is built, `package` (the build machine's architecture) by default.
set -euo pipefail
cd "$(dirname "$0")/../.."
presets=("$@")
[ ${#presets[@]} -gt 0 ] || presets=(package)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for tree in a another-tree; do
  git clone --quiet . "$work/$tree/tormal"
  for preset in "${presets[@]}"; do
    (cd "$work/$tree/tormal" &&
      cmake --preset "$preset" -DBUILD_TESTING=OFF --no-warn-unused-cli \
        >/dev/null &&
      cmake --build --preset "$preset" -j "$(nproc)" >/dev/null &&
      cpack --preset "$preset" >/dev/null)
  done
done
status=0
for preset in "${presets[@]}"; do
  debs=("$work"/*/tormal/build/"$preset"/tormal_*.deb)
  [ ${#debs[@]} -eq 2 ] || { echo "$preset: packages ${debs[*]}" >&2; exit 1; }
  if cmp "${debs[0]}" "${debs[1]}"; then
    echo "$preset: two builds gave the same package" \
      "$(basename "${debs[0]}") $(sha256sum <"${debs[0]}" | cut -c1-16)"
    continue
  fi
  for deb in "${debs[@]}"; do
    dpkg-deb -c "$deb" >"$deb.list"
    dpkg-deb -x "$deb" "$deb.files"
  done
  diff "${debs[0]}.list" "${debs[1]}.list" || true
  diff -r "${debs[0]}.files" "${debs[1]}.files" || true
  echo "$preset: two builds of one commit gave different packages" >&2
  status=1
done
exit $status
