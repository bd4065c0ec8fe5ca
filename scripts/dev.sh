#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Purzelbunt developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets up a Debian 12 machine, builds Purzelbunt in build/, then either starts the
# program (run) or runs the whole test suite (test): first in build/, then built
# again with clang under AddressSanitizer and UndefinedBehaviorSanitizer in
# build-asan/, where the fuzz targets also replay their seeds and every input
# that once made them fail.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-}
case "$mode" in
  run|test) ;;
  *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac

bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"

if [ "$mode" = run ]; then
  exec build/purzelbunt
fi

run_suite() {
  if [ -n "${DISPLAY:-}" ]; then
    bash scripts/run-tests.sh "$1"
  else
    xvfb-run -a -s "-screen 0 1280x1024x24" bash scripts/run-tests.sh "$1"
  fi
}

# Both suites run, whatever the first one gives.
status=0
run_suite build || status=1

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
  -DPURZELBUNT_SANITIZE=address,undefined -DPURZELBUNT_FUZZ=ON
cmake --build build-asan -j"$(nproc)"
run_suite build-asan || status=1
exit "$status"
