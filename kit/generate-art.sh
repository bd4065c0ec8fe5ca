#!/usr/bin/env bash
# Draws the built-in pictures and the icon into resources/ and derives the palette
# window's stored shape from its background picture. The outputs are committed;
# run this after changing kit/artgen or kit/deriveshape.
#   kit/generate-art.sh [build folder]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

cmake -S . -B "$build" >/dev/null
cmake --build "$build" --target artgen deriveshape -j"$(nproc)"
"$build"/artgen resources
"$build"/deriveshape resources/palettebackground.bmp resources/paletteshape.bin
