#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Purzelbunt developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The monkey $1 finds an error box of the program $2. The program runs on the
# kit $3 with one sound damaged, which it reports in a box over the window that
# played it: web.wav over the animation window as the monkey's window tour
# opens it, smiley.wav over the main window at the first space bar.
set -euo pipefail
monkey=$1
program=$2
kit=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

for damaged in web.wav smiley.wav; do
  media=$scratch/$damaged
  mkdir "$media"
  ln -s "$kit"/* "$media"/
  rm "$media/$damaged"
  printf 'RIFF\4\0\0\0WAVE' >"$media/$damaged"
  # In the scratch folder, where the monkey leaves the box's picture.
  status=0
  output=$(cd "$media" && "$monkey" --seed 1 --events 300 --program "$program" --media "$media" 2>&1) || status=$?
  [ "$status" -eq 77 ] && exit 77
  echo "$output"
  [ "$status" -eq 1 ] || fail "damaged $damaged: the monkey ended with $status, not 1"
  grep -q "FAILED: an error box came up" <<<"$output" || fail "damaged $damaged: the monkey saw no error box"
  ls "$media"/monkey-box-*.ppm >/dev/null 2>&1 || fail "damaged $damaged: no picture of the box"
done
