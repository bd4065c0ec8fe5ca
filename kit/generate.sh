#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Purzelbunt developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes every generated file the program ships or builds in, in the order their
# inputs need:
#   resources/  the built-in pictures and the icon (kit/artgen), the palette
#               window's stored shape derived from its background picture
#               (kit/deriveshape) and the colouring book's button pictures
#               thumb1.bmp .. thumb9.bmp (kit/pages)
#   media/      the colouring pages MB1.BMP .. MB9.BMP (kit/pages), the key
#               pictures and the three pictures that answer the mouse
#               (kit/mediagen), every sound (kit/mediagen/sounds.sh) and
#               smiley.bmp, a copy of the built-in start picture
# media/purzel.htm and the files that list the resources are written by hand.
# The outputs are committed; run this after changing a generator and commit what
# changed. The same sources, tools and fonts give the same bytes: the test
# kit_reproducible holds the committed files to that.
#   kit/generate.sh [--into DIR] [--no-build] [build folder]   (default: build)
# --into DIR   writes into DIR/resources and DIR/media instead of the source tree.
# --no-build   runs the generators already built in the build folder and installs
#              nothing; otherwise the project's packages are installed when
#              missing and the generators are built first.
set -euo pipefail
# Numbers pass between mediagen, awk and sox as text with a decimal point: the
# user's locale must not change them.
export LC_ALL=C.UTF-8
source=$(cd "$(dirname "$0")/.." && pwd)
out=$source
build=$source/build
prepare=1
while [ $# -gt 0 ]; do
  case $1 in
    --into) out=$2; shift 2 ;;
    --no-build) prepare=0; shift ;;
    -*) echo "usage: kit/generate.sh [--into DIR] [--no-build] [build folder]" >&2; exit 2 ;;
    *) build=$1; shift ;;
  esac
done

if [ "$prepare" -eq 1 ]; then
  bash "$source/scripts/install-deps.sh"
  cmake -S "$source" -B "$build" >/dev/null
  cmake --build "$build" --target artgen deriveshape pagegen mediagen -j"$(nproc)"
fi

mkdir -p "$out/resources" "$out/media"
"$build/artgen" "$out/resources"
"$build/deriveshape" "$out/resources/palettebackground.bmp" "$out/resources/paletteshape.bin"
"$build/pagegen" "$out/media" "$out/resources"
"$build/mediagen" pictures "$out/media"
bash "$source/kit/mediagen/sounds.sh" "$build/mediagen" "$out/media"
cp "$out/resources/start.bmp" "$out/media/smiley.bmp"
echo "kit written to $out/media and $out/resources"
