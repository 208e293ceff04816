#!/bin/sh
# Packs the portable build, the same bytes from the same inputs: names
# sorted, every time SOURCE_DATE_EPOCH, owned by root, gzip without a
# time stamp.
# Usage: make_tarball.sh TARBALL FOLDER GAME STRIP MAN_EN MAN_RU README LICENCE
# [LAUNCHER DESKTOP], DESKTOP being the build's folder of the menu entry,
# its metadata and its icons.
set -eu
tarball=$1 folder=$2 game=$3 strip=$4 man_en=$5 man_ru=$6 readme=$7 licence=$8
launcher=${9:-} desktop=${10:-}
: "${SOURCE_DATE_EPOCH:?the time of the last commit is needed}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/$folder/man/ru"
cp "$game" "$work/$folder/tormal"
"$strip" --strip-all --remove-section=.comment "$work/$folder/tormal"
cp "$man_en" "$work/$folder/man/tormal.6"
cp "$man_ru" "$work/$folder/man/ru/tormal.6"
cp "$readme" "$work/$folder/README.txt"
cp "$licence" "$work/$folder/LICENSE"
chmod 755 "$work/$folder/tormal"
chmod 644 "$work/$folder/README.txt" "$work/$folder/LICENSE" \
  "$work/$folder/man/tormal.6" "$work/$folder/man/ru/tormal.6"
if [ -n "$launcher" ]; then
  cp "$launcher" "$work/$folder/tormal-window"
  "$strip" --strip-all --remove-section=.comment "$work/$folder/tormal-window"
  chmod 755 "$work/$folder/tormal-window"
  share=$work/$folder/share
  mkdir -p "$share/applications" "$share/metainfo" "$share/icons"
  # The folder is unknown until unpacked: add-to-menu.sh, the README's
  # line, writes the entry's command with it.
  sed 's/^Exec=.*/Exec=tormal-window tormal/' "$desktop/tormal.desktop" \
    >"$share/applications/tormal.desktop"
  cp "$(dirname "$0")/add-to-menu.sh" "$work/$folder/add-to-menu.sh"
  chmod 755 "$work/$folder/add-to-menu.sh"
  cp "$desktop"/*.metainfo.xml "$share/metainfo/"
  cp -R "$desktop/hicolor" "$share/icons/"
  find "$share" -type d -exec chmod 755 {} +
  find "$share" -type f -exec chmod 644 {} +
fi
mkdir -p "$(dirname "$tarball")"
tar --sort=name --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 \
  --numeric-owner --format=gnu -C "$work" -cf - "$folder" |
  gzip -9 -n >"$tarball"
echo "portable build: $tarball"
