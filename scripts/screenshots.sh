#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Purzelbunt developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the software centres' screenshots in packaging/screenshots/: runs the
# built program (build folder $1, default build/) on a virtual X display with
# the openbox window manager, types a key and grabs the main window with its
# card, then opens the colouring book, paints a few areas and grabs the book
# with its palette. Installs its Debian packages when missing.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$source_dir/build}" && pwd)
out=$source_dir/packaging/screenshots

if [ -z "${PURZELBUNT_SCREENSHOTS_INSIDE:-}" ]; then
  packages=(xvfb xauth openbox xdotool imagemagick)
  missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
  [ -x "$build/purzelbunt" ] || { echo "no program at $build/purzelbunt: build first" >&2; exit 1; }
  PURZELBUNT_SCREENSHOTS_INSIDE=1 exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$build"
fi

openbox >/dev/null 2>&1 &
wm=$!
# The program plays its sounds to nowhere.
SDL_AUDIODRIVER=dummy "$build/purzelbunt" >/dev/null 2>&1 &
program=$!
trap 'kill "$program" "$wm" 2>/dev/null || true' EXIT

# Runs the command until it succeeds, for at most ten seconds.
wait_for() {
  for _ in $(seq 100); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "gave up waiting for: $*" >&2
  exit 1
}
client_size() { xdotool getwindowgeometry "$1" | awk '/Geometry/ { print $2 }'; }
has_size() { [ "$(client_size "$1")" = "$2" ]; }
has_title() { [ "$(xdotool getwindowname "$1")" = "$2" ]; }
# The visible window of the program whose title is exactly $1.
window_titled() {
  local id
  for id in $(xdotool search --onlyvisible --class Purzelbunt); do
    if has_title "$id" "$1"; then echo "$id"; return 0; fi
  done
  return 1
}
# The rectangle of a window with its frame: x y width height.
framed() {
  local x y w h l r t b
  eval "$(xdotool getwindowgeometry --shell "$1")"
  x=$X y=$Y w=$WIDTH h=$HEIGHT
  read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  echo $((x - ${l:-0})) $((y - ${t:-0})) $((w + ${l:-0} + ${r:-0})) $((h + ${t:-0} + ${b:-0}))
}

# A light desktop instead of X's black, where the palette reaches past the book,
# once the window manager has started (display sets it and ends with status 1
# all the same).
wait_for xprop -root _NET_SUPPORTING_WM_CHECK
display -window root -size 8x8 'xc:#d6dce4' || true

wait_for window_titled Purzelbunt
main=$(window_titled Purzelbunt)
wait_for has_size "$main" 300x300
xdotool windowactivate --sync "$main"
mkdir -p "$out"

# The key a: its card (640 x 480) replaces the smiley; once it has decoded the
# caption is the title again.
xdotool key --window "$main" a
wait_for has_size "$main" 640x480
wait_for has_title "$main" Purzelbunt
sleep 0.5
import -silent -frame -window "$main" "$out/main-window.png"

# The colouring book: the space bar brings the small smiley back, # opens the
# book with its palette; a few areas are painted.
xdotool key --window "$main" space
wait_for has_size "$main" 300x300
xdotool key --window "$main" numbersign
wait_for window_titled Palette
palette=$(window_titled Palette)
wait_for window_titled ""
book=$(window_titled "")
sleep 0.5
paint() { # swatch x y, then page points x y ...
  xdotool mousemove --window "$palette" "$1" "$2" click 1
  shift 2
  while [ $# -gt 0 ]; do
    xdotool mousemove --window "$book" "$1" $(($2 + 48)) click 1
    shift 2
  done
}
paint 164 32 150 372 360 272
paint 100 40 150 102
paint 44 72 205 147
paint 172 152 250 212
sleep 0.5

read -r bx by bw bh < <(framed "$book")
read -r px py pw ph < <(framed "$palette")
left=$((bx < px ? bx : px)) top=$((by < py ? by : py))
right=$((bx + bw > px + pw ? bx + bw : px + pw)) bottom=$((by + bh > py + ph ? by + bh : py + ph))
import -silent -window root -crop "$((right - left))x$((bottom - top))+$left+$top" +repage "$out/colouring-book.png"
echo "screenshots in $out"
