#!/usr/bin/env bash
# Builds the packages and archives from two clones of the last commit, in
# directories of different names and one after the other, and fails unless
# each is the same bytes both times.
#
# Usage: check_reproducible.sh [PRESET...]: presets whose packages (cpack)
# and archives (the portable tarball; the source release of `dist`) are
# built; `package` by default. Each collects them in build/artefacts.
set -euo pipefail
cd "$(dirname "$0")/.."
presets=("$@")
[ ${#presets[@]} -gt 0 ] || presets=(package)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trees=(a another-tree)
for tree in "${trees[@]}"; do
  git clone --quiet . "$work/$tree/tormal"
  for preset in "${presets[@]}"; do
    (cd "$work/$tree/tormal" &&
      cmake --preset "$preset" -DBUILD_TESTING=OFF --no-warn-unused-cli \
        >/dev/null &&
      cmake --build --preset "$preset" -j "$(nproc)" >/dev/null &&
      # The source release is an archive alone, with no package to make.
      if [ "$preset" != dist ]; then cpack --preset "$preset" >/dev/null; fi)
  done
done

first=$work/${trees[0]}/tormal/build/artefacts
second=$work/${trees[1]}/tormal/build/artefacts
status=0
[ -n "$(ls -A "$first")" ] || { echo "nothing was built" >&2; exit 1; }
diff <(ls "$first") <(ls "$second") || status=1
for file in "$first"/*; do
  name=$(basename "$file")
  if cmp -s "$file" "$second/$name"; then
    echo "the same both times: $name $(sha256sum <"$file" | cut -c1-16)"
  else
    echo "two builds of one commit differ: $name" >&2
    case $name in
      *.deb) diff <(dpkg-deb -c "$file") <(dpkg-deb -c "$second/$name") ;;
      *.rpm) diff <(rpm -qlvp "$file") <(rpm -qlvp "$second/$name") ;;
      *.tar.gz) diff <(tar tzvf "$file") <(tar tzvf "$second/$name") ;;
    esac >&2 || true
    status=1
  fi
done
exit $status
