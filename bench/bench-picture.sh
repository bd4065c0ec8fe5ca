#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Purzelbunt developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Picture benchmark: what a key press costs until its picture is on the screen,
# beside what decoding costs alone.
#  1. bench_keypicture: the real program, every 640x480 picture of the kit, from
#     the key event to the decoded picture on the X server (median and 90th
#     percentile over 5 rounds of all of them);
#  2. jpegbench on the same files: JpegPicture as the picture view decodes,
#     and libjpeg alone with the final pass's settings (5 runs of each file);
#     each also with the C library's allocator told to keep freed memory
#     (GLIBC_TUNABLES), so that a decoding does not start on fresh pages that
#     the kernel must fault in: a progressive file's buffers for the whole
#     picture cost some milliseconds to fault in, which the program pays or
#     not depending on what it freed before;
#  3. a 4000x3000 progressive photo (jpegbench --make-ppm, cjpeg -progressive
#     -quality 90): JpegPicture with its quick passes, without them
#     (--one-pass), and libjpeg alone (5 runs each).
#
#   bash bench/bench-picture.sh [BUILD_DIR]
#
# BUILD_DIR is build/ unless given; the benchmark and jpegbench are built there
# first. The key benchmark runs on $DISPLAY, or on an Xvfb of its own when
# there is none. Each figure alone:
#   SDL_AUDIODRIVER=dummy build/bench_keypicture          (on an X display)
#   build/jpegbench --runs 5 --only 640x480 build/*.jpg
#   build/jpegbench --runs 5 --only 640x480 --libjpeg build/*.jpg
#   GLIBC_TUNABLES=glibc.malloc.mmap_threshold=33554432:glibc.malloc.trim_threshold=268435456 build/jpegbench ...
#   build/jpegbench --make-ppm 4000 3000 big.ppm && cjpeg -progressive -quality 90 -outfile big.jpg big.ppm
#   build/jpegbench --runs 5 big.jpg; build/jpegbench --runs 5 --one-pass big.jpg
#   build/jpegbench --runs 5 --libjpeg big.jpg
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$source_dir/build}" && pwd)

cmake --build "$build" -j2 --target bench_keypicture jpegbench >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
echo "== key to picture, the kit's 640x480 pictures (the program, from the key event to the screen)"
if [ -n "${DISPLAY:-}" ]; then
  SDL_AUDIODRIVER=dummy "$build/bench_keypicture" >"$work/keys" 2>&1 || { cat "$work/keys" >&2; exit 1; }
else
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bench_keypicture" >"$work/keys" 2>&1 \
    || { cat "$work/keys" >&2; exit 1; }
fi
grep '^key to picture' "$work/keys"

echo "== decoding alone, the same files (header + decode, 5 runs of each)"
kit=("$build"/*.jpg)
keep=glibc.malloc.mmap_threshold=33554432:glibc.malloc.trim_threshold=268435456
echo "JpegPicture: $("$build/jpegbench" --runs 5 --only 640x480 "${kit[@]}" | tail -n1)"
echo "libjpeg alone: $("$build/jpegbench" --runs 5 --only 640x480 --libjpeg "${kit[@]}" | tail -n1)"
echo "JpegPicture, freed memory kept:" \
  "$(GLIBC_TUNABLES=$keep "$build/jpegbench" --runs 5 --only 640x480 "${kit[@]}" | tail -n1)"
echo "libjpeg alone, freed memory kept:" \
  "$(GLIBC_TUNABLES=$keep "$build/jpegbench" --runs 5 --only 640x480 --libjpeg "${kit[@]}" | tail -n1)"

echo "== a 4000x3000 progressive photo (header + decode, 5 runs)"
"$build/jpegbench" --make-ppm 4000 3000 "$work/big.ppm"
cjpeg -progressive -quality 90 -outfile "$work/big.jpg" "$work/big.ppm"
echo "with the quick passes:"
"$build/jpegbench" --runs 5 "$work/big.jpg" | tail -n2
echo "without them (--one-pass):"
"$build/jpegbench" --runs 5 --one-pass "$work/big.jpg" | tail -n2
echo "libjpeg alone:"
"$build/jpegbench" --runs 5 --libjpeg "$work/big.jpg" | tail -n2
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
