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
#     (--one-pass), and libjpeg alone (5 runs each);
#  4. phone photos as a key's picture, each key press in a process of its own
#     (photokey): a 12 MP (4000x3000) and a 50 MP (8160x6120) progressive
#     photo, and a 2 GB file whose first megabytes are the 12 MP photo (a
#     sparse file: truncate), from the key event to the final picture on the
#     screen, and the process's peak memory (median of 3 runs each), beside the
#     decoding alone and libjpeg's djpeg at its smallest scale. With
#     --against COMMIT, the same photokey is built from COMMIT's sources too
#     (in a git worktree in a temporary folder, removed afterwards) and both
#     run in turn, side by side.
#
#   bash bench/bench-picture.sh [BUILD_DIR] [--against COMMIT]
#
# BUILD_DIR is build/ unless given; the benchmark, jpegbench and photokey are
# built there first. The key benchmarks run on $DISPLAY, or on an Xvfb of
# their own when there is none. Each figure alone:
#   SDL_AUDIODRIVER=dummy build/bench_keypicture          (on an X display)
#   build/jpegbench --runs 5 --only 640x480 build/*.jpg
#   build/jpegbench --runs 5 --only 640x480 --libjpeg build/*.jpg
#   GLIBC_TUNABLES=glibc.malloc.mmap_threshold=33554432:glibc.malloc.trim_threshold=268435456 build/jpegbench ...
#   build/jpegbench --make-ppm 4000 3000 big.ppm && cjpeg -progressive -quality 90 -outfile big.jpg big.ppm
#   build/jpegbench --runs 5 big.jpg; build/jpegbench --runs 5 --one-pass big.jpg
#   build/jpegbench --runs 5 --libjpeg big.jpg
#   SDL_AUDIODRIVER=dummy build/photokey FOLDER a       (FOLDER holding a.jpg)
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_arg=
against=
while [ $# -gt 0 ]; do
  case $1 in
    --against) against=$2; shift 2 ;;
    *) build_arg=$1; shift ;;
  esac
done
build=$(cd "${build_arg:-$source_dir/build}" && pwd)

cmake --build "$build" -j2 --target bench_keypicture jpegbench photokey >/dev/null

work=$(mktemp -d)
cleanup() {
  if [ -d "$work/base-source" ]; then
    git -C "$source_dir" worktree remove --force "$work/base-source" || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# Runs a command on $DISPLAY, or on an Xvfb of its own.
on_x() {
  if [ -n "${DISPLAY:-}" ]; then
    SDL_AUDIODRIVER=dummy "$@"
  else
    SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
  fi
}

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

echo "== phone photos as a key's picture (photokey: key event to final picture, peak memory; median of 3 runs)"
photokeys=("$build/photokey")
labels=("this build")
if [ -n "$against" ]; then
  echo "building photokey from $against ..."
  git -C "$source_dir" worktree add --detach "$work/base-source" "$against" >/dev/null 2>&1
  cp "$source_dir/bench/photokey.cpp" "$work/base-source/bench/"
  if ! grep -q photokey "$work/base-source/bench/CMakeLists.txt"; then
    printf '\nadd_executable(photokey photokey.cpp)\ntarget_link_libraries(photokey PRIVATE purzelbunt_app X11::X11)\n' \
      >>"$work/base-source/bench/CMakeLists.txt"
  fi
  cmake -S "$work/base-source" -B "$work/base-build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$work/base-build" -j"${BENCH_JOBS:-6}" --target photokey >/dev/null
  photokeys+=("$work/base-build/photokey")
  labels+=("$against")
fi
mkdir -p "$work/12mp" "$work/50mp" "$work/2gb"
"$build/jpegbench" --make-ppm 8160 6120 "$work/50mp.ppm"
cjpeg -progressive -quality 90 -outfile "$work/50mp/a.jpg" "$work/50mp.ppm"
rm "$work/50mp.ppm"
cp "$work/big.jpg" "$work/12mp/a.jpg"
cp "$work/big.jpg" "$work/2gb/a.jpg"
truncate -s 2G "$work/2gb/a.jpg"
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# The floor under the figures below: the decoding alone at the screen's scale,
# and libjpeg's own decoder at its smallest scale, which for a file of several
# scans still reads every scan into coefficients of the whole picture.
for photo in 12mp 50mp; do
  echo "$photo, decoding alone, this build, scaled for 1280x960:" \
    "$("$build/jpegbench" --runs 3 --target 1280x960 "$work/$photo/a.jpg" | tail -n1)"
  echo "$photo, djpeg -scale 1/8: $( { /usr/bin/time -f '%e s, peak memory %M KB' \
    djpeg -scale 1/8 -outfile /dev/null "$work/$photo/a.jpg"; } 2>&1 | tail -n1)"
done
for photo in 12mp 50mp 2gb; do
  for i in "${!photokeys[@]}"; do : >"$work/runs-$photo-$i"; done
  # The builds in turn, run by run, so that a drift of the machine's speed
  # falls on both alike.
  for run in 1 2 3; do
    for i in "${!photokeys[@]}"; do
      on_x "${photokeys[$i]}" "$work/$photo" a 2>/dev/null | grep '^key to final picture' >>"$work/runs-$photo-$i"
    done
  done
  for i in "${!photokeys[@]}"; do
    ms=$(awk '{ print $5 }' "$work/runs-$photo-$i" | median)
    peak=$(awk '{ print $9 }' "$work/runs-$photo-$i" | median)
    echo "$photo, ${labels[$i]}: key to final picture ${ms} ms, peak memory ${peak} MB;" \
      "last run: $(tail -n1 "$work/runs-$photo-$i" | sed 's/^key to final picture [0-9.]* ms, peak memory [0-9.]* MB //')"
  done
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
