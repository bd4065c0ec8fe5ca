#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Purzelbunt developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build folder $1 (sources in $2) into a scratch prefix and checks
# what a desktop needs to start the program with its media kit.
set -euo pipefail
build=$1
source=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null

program=$prefix/lib/purzelbunt/purzelbunt
[ -x "$program" ] || fail "no program at lib/purzelbunt/purzelbunt"

# The browser engine only in the module beside the program: the program itself
# links none of it.
[ -f "$prefix/lib/purzelbunt/purzelbunt-browser.so" ] || fail "no browser module beside the program"
readelf -d "$program" | grep -E 'NEEDED.*libQt6(WebEngine|Quick|Qml)' && fail "the program links the browser engine"
readelf -d "$prefix/lib/purzelbunt/purzelbunt-browser.so" | grep -q 'NEEDED.*libQt6WebEngineWidgets' \
  || fail "the browser module does not link Qt WebEngine"

# The launcher is a link: the program then still finds its folder, and with it the kit.
launcher=$prefix/games/purzelbunt
[ -L "$launcher" ] || fail "games/purzelbunt is no symbolic link"
[ "$(readlink -f "$launcher")" = "$(readlink -f "$program")" ] || fail "games/purzelbunt leads to $(readlink -f "$launcher")"
case "$(readlink "$launcher")" in
  /*) fail "games/purzelbunt points to an absolute path, which breaks under DESTDIR and in packages" ;;
esac

# The manual page in the games section, also in German, and the copyright file,
# compressed and plain as Debian wants them.
gzip -t "$prefix"/share/man/man6/purzelbunt.6.gz || fail "no compressed manual page purzelbunt(6)"
gzip -dc "$prefix"/share/man/man6/purzelbunt.6.gz | grep -q '^\.TH PURZELBUNT 6 ' || fail "the manual page is not purzelbunt(6)"
gzip -dc "$prefix"/share/man/de/man6/purzelbunt.6.gz | grep -q '^\.SH BESCHREIBUNG$' \
  || fail "no German manual page purzelbunt(6) for man -L de"
head -1 "$prefix"/share/doc/purzelbunt/copyright | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  || fail "no machine-readable copyright file"
gzip -t "$prefix"/share/doc/purzelbunt/changelog.Debian.gz || fail "no compressed changelog.Debian.gz"

# Every file of the kit lies beside the program, unchanged.
for file in "$source"/media/*; do
  name=$(basename "$file")
  cmp -s "$file" "$prefix/lib/purzelbunt/$name" || fail "media file $name missing or changed"
done

# The desktop entry starts the launcher by name, also with the child lock, and
# shows the installed icon.
entry=$prefix/share/applications/io.github.purzelbunt.purzelbunt.desktop
[ -f "$entry" ] || fail "no desktop entry"
grep -qx 'Exec=purzelbunt' "$entry" || fail "the desktop entry does not start purzelbunt"
grep -qx 'Exec=purzelbunt --lock' "$entry" || fail "the desktop entry has no action that starts purzelbunt --lock"
grep -qx 'Icon=purzelbunt' "$entry" || fail "the desktop entry does not show the icon purzelbunt"
[ -f "$prefix"/share/metainfo/io.github.purzelbunt.purzelbunt.metainfo.xml ] || fail "no metainfo"
grep -q '<launchable type="desktop-id">io.github.purzelbunt.purzelbunt.desktop</launchable>' \
  "$prefix"/share/metainfo/io.github.purzelbunt.purzelbunt.metainfo.xml || fail "metainfo names another desktop entry"

# Icons in the hicolor theme: PNG pictures of their folder's size.
for size in 32 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/purzelbunt.png
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "the ${size}x${size} icon is no PNG"
  width=$(od -An -tu1 -j16 -N4 "$icon" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }')
  height=$(od -An -tu1 -j20 -N4 "$icon" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }')
  if [ "$width" != "$size" ] || [ "$height" != "$size" ]; then
    fail "the ${size}x${size} icon is ${width}x${height}"
  fi
done
