#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds Purzelbunt in build/, then either starts the
# program (run) or runs the whole test suite (test).
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-}
case "$mode" in
  run|test) ;;
  *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac

bash tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"

if [ "$mode" = run ]; then
  exec build/purzelbunt
fi

if [ -n "${DISPLAY:-}" ]; then
  exec bash tools/run-tests.sh build
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24" bash tools/run-tests.sh build
