#!/usr/bin/env bash
# Makes the media kit in media/: the key pictures and the three pictures that
# answer the mouse (kit/mediagen draws them), every sound (spoken by espeak-ng's
# German voice or synthesised with sox, kit/mediagen/sounds.sh), and
# smiley.bmp, a copy of the built-in start picture. The colouring pages
# media/MB1.BMP .. MB9.BMP come from kit/generate-pages.sh and the web page
# media/purzel.htm is written by hand; neither is touched here. The outputs are
# committed; run this after changing the generator.
#   kit/generate-media.sh [build folder]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

# The generator's own tools and fonts, installed when missing.
packages=(espeak-ng sox libebur128-dev fonts-noto-color-emoji fonts-sil-andika)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S . -B "$build" >/dev/null
cmake --build "$build" --target mediagen -j"$(nproc)"
"$build"/mediagen pictures media
bash kit/mediagen/sounds.sh "$build"/mediagen media
cp resources/start.bmp media/smiley.bmp
echo "media kit written to media/ ($(du -sh media | cut -f1))"
