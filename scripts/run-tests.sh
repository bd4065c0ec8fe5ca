#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Purzelbunt developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the test suite of the build folder $1 on the current X display, without
# the benchmarks (the tests labelled "benchmark": `ctest --test-dir build -L
# benchmark -V` runs them); further arguments go to ctest. Window placement,
# focus and stacking need a window manager: openbox is started when the display
# has none, and stopped afterwards.
set -euo pipefail
build=${1:-build}
shift || true

wm_pid=
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
  openbox --sm-disable >/dev/null 2>&1 &
  wm_pid=$!
  trap 'kill "$wm_pid" 2>/dev/null || true' EXIT
  # A loaded machine may take a while; without it the window tests would fail
  # and the monkey would skip, so the suite stops here instead.
  for _ in $(seq 1 600); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
  if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    echo "run-tests.sh: openbox did not start on $DISPLAY" >&2
    exit 1
  fi
fi

ctest --test-dir "$build" --output-on-failure --timeout 600 -LE benchmark "$@"
