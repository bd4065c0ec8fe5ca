#!/usr/bin/env bash
# Draws the colouring book's nine pages, media/MB1.BMP .. media/MB9.BMP, and their
# button pictures, resources/thumb1.bmp .. resources/thumb9.bmp, with the program
# in kit/pages. Run it after changing a drawing and keep the files it writes.
#   kit/generate-pages.sh [build folder, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

cmake -S . -B "$build" >/dev/null
cmake --build "$build" --target pagegen -j"$(nproc)"
"$build/pagegen" media resources
echo "pages written to media/, button pictures to resources/"
