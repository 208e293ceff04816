#!/bin/sh
# Usage: make_dist.sh SOURCE_DIR TARBALL FOLDER
set -eu
source=$1 tarball=$2 folder=$3
if ! git -C "$source" rev-parse --verify -q HEAD >/dev/null; then
  echo "make_dist.sh: $source is not a git checkout; a source release is" \
    "made from one" >&2
  exit 1
fi
mkdir -p "$(dirname "$tarball")"
git -C "$source" archive --format=tar --prefix="$folder/" HEAD |
  gzip -9 -n >"$tarball"
echo "source release: $tarball"
