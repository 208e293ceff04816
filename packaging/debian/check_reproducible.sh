#!/usr/bin/env bash
# Builds the Debian package from two clones of the last commit, in
# directories of different names and one after the other, and fails unless
# the two packages are the same bytes.
set -euo pipefail
cd "$(dirname "$0")/../.."

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
debs=()
for tree in a another-tree; do
  git clone --quiet . "$work/$tree/tormal"
  (cd "$work/$tree/tormal" && cmake --workflow --preset package >/dev/null)
  debs+=("$work/$tree/tormal/build/package/tormal_"*.deb)
done
if ! cmp "${debs[0]}" "${debs[1]}"; then
  for deb in "${debs[@]}"; do
    dpkg-deb -c "$deb" >"$deb.list"
    dpkg-deb -x "$deb" "$deb.files"
  done
  diff "${debs[0]}.list" "${debs[1]}.list" || true
  diff -r "${debs[0]}.files" "${debs[1]}.files" || true
  echo "two builds of one commit gave different packages" >&2
  exit 1
fi
echo "two builds gave the same package: $(sha256sum <"${debs[0]}" | cut -c1-16)"
