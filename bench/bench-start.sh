#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Purzelbunt developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up benchmark: the program against the least Qt Widgets program that
# shows a 300x300 picture window (bench/leastqt, showing the program's own start
# picture), and the program locked (--lock, which first shows its full-screen
# backdrop), run alternately RUNS times each on one X server with openbox. For
# each run, build/startwatch measures the time from just before the start to
# the window mapped and showing its picture, and the PSS of the process and
# all its descendants 3 s after the start (and their anonymous memory: heap,
# stacks, buffers, which unlike the PSS does not fall when other programs on
# the machine map the same libraries). On the program it then clicks the
# picture button that opens the animation window and measures the click to
# the window mapped and to its page painted, the PSS 3 s after the page
# appeared, and the PSS 3 s after the window was closed with its smiley
# button; and it tells whether a library of the web engine or of Qt Quick is
# mapped, and how many web engine processes run, before the first opening.
# On the locked program it measures the start and the PSS only; startwatch
# passes over the backdrop and watches the main window above it.
# Prints every run, the medians, the ratios program/least of the medians, and
# the ratio of the locked start to the unlocked one: of the medians, and the
# median of the ratios of the runs of one round.
#
#   bash bench/bench-start.sh [--current-display] [BUILD_DIR] [RUNS]
#
# BUILD_DIR is build/ and RUNS 5 unless given. It builds the program, leastqt
# and startwatch there first. It starts its own Xvfb (1280x1024x24) with
# openbox; with --current-display it runs on $DISPLAY instead, which must have
# a window manager. One run alone, on a display with openbox:
#   build/startwatch --picture resources/start.bmp --compare 0,0,300,250 -- build/leastqt resources/start.bmp
#   build/startwatch --picture resources/start.bmp --compare 0,0,300,250 --open-at 273,276
#       --page-area 0,0,780,516 --close-at 760,536 -- build/purzelbunt
#   build/startwatch --picture resources/start.bmp --compare 0,0,300,250 -- build/purzelbunt --lock
# The program reads its media from its own folder: the build puts the kit beside it.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)

own_display=1
if [ "${1:-}" = --current-display ]; then
  own_display=0
  shift
fi
build=$(cd "${1:-$source_dir/build}" && pwd)
runs=${2:-5}
if ! [[ "$runs" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: $0 [--current-display] [BUILD_DIR] [RUNS]" >&2
  exit 2
fi

# The start picture, which both programs show at their top-left corner. Its
# bottom rows are left out of the comparison: the program's two picture
# buttons cover its corners there (resources/mainwindow.ui).
picture=$source_dir/resources/start.bmp
compared=0,0,300,250
# The animation window opens with the picture button in the main window's
# bottom right corner (animationButton, 50x49 at 248,252), shows its page in
# the web view (780x516 at 0,0) and closes with its smiley button (33x33 at
# 744,520) (resources/mainwindow.ui, resources/animationwindow.ui).
open_at=273,276
page_area=0,0,780,516
close_at=760,536

cmake --build "$build" -j2 --target purzelbunt leastqt startwatch >/dev/null

work=$(mktemp -d)
xvfb_pid=
wm_pid=
cleanup() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

if [ "$own_display" = 1 ]; then
  # Xvfb writes its display number to the file once it takes connections.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 1 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  [ -s "$work/display" ] || { echo "bench-start: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=:$(head -n1 "$work/display")
  openbox --sm-disable >/dev/null 2>&1 &
  wm_pid=$!
  for _ in $(seq 1 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done
fi

# value FILE NAME: the figure NAME of a startwatch report.
value() {
  awk -F': ' -v name="$2" '$1 == name { print $2 }' "$1"
}

# median VALUES...: the middle value, or the mean of the two middle ones, to
# one decimal place (median_to FORMAT VALUES...: printed with FORMAT).
median_to() {
  local format=$1
  shift
  printf '%s\n' "$@" | sort -g | awk -v format="$format" '{ v[NR] = $1 } END {
    printf format, (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
median() {
  median_to %.1f "$@"
}

mb() {
  awk -v kb="$1" 'BEGIN { printf "%.1f", kb / 1024 }'
}

ratio() {
  awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'
}

echo "Start-up: $runs runs of each, alternating, on display $DISPLAY" \
  "($( [ "$own_display" = 1 ] && echo "own Xvfb 1280x1024x24 with openbox" || echo "the current one"))"
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
printf '%-6s | %-25s | %-35s | %-26s | %-39s | %s\n' "" "least Qt program" "program" "program with --lock" \
  "animation window, first opening (PSS)" "before the first opening"
printf '%-6s | %8s %7s %8s | %8s %8s %8s %8s | %8s %8s %8s | %9s %10s %8s %9s | %s\n' run "start ms" "PSS MB" \
  "anon MB" "map ms" "start ms" "PSS MB" "anon MB" "map ms" "start ms" "PSS MB" "map ms" "page ms" "open MB" \
  "closed MB" "browser libraries, processes"

least_start=() least_pss=() least_anon=() prog_mapped=() prog_start=() prog_pss=() prog_anon=()
locked_mapped=() locked_start=() locked_pss=() locked_ratio=()
anim_mapped=() anim_page=() anim_open=() anim_closed=()
libraries_yes=0 browser_processes_max=0
for run in $(seq 1 "$runs"); do
  "$build/startwatch" --picture "$picture" --compare "$compared" --output "$work/least.log" \
    -- "$build/leastqt" "$picture" >"$work/least" || { tail -n 20 "$work/least.log" >&2; exit 1; }
  "$build/startwatch" --picture "$picture" --compare "$compared" --open-at "$open_at" --page-area "$page_area" \
    --close-at "$close_at" --output "$work/program.log" -- "$build/purzelbunt" >"$work/program" \
    || { tail -n 20 "$work/program.log" >&2; exit 1; }
  "$build/startwatch" --picture "$picture" --compare "$compared" --output "$work/locked.log" \
    -- "$build/purzelbunt" --lock >"$work/locked" || { tail -n 20 "$work/locked.log" >&2; exit 1; }

  least_start+=("$(value "$work/least" "painted ms")")
  least_pss+=("$(value "$work/least" "idle pss kB")")
  least_anon+=("$(value "$work/least" "idle anonymous kB")")
  prog_mapped+=("$(value "$work/program" "mapped ms")")
  prog_start+=("$(value "$work/program" "painted ms")")
  prog_pss+=("$(value "$work/program" "idle pss kB")")
  prog_anon+=("$(value "$work/program" "idle anonymous kB")")
  locked_mapped+=("$(value "$work/locked" "mapped ms")")
  locked_start+=("$(value "$work/locked" "painted ms")")
  locked_pss+=("$(value "$work/locked" "idle pss kB")")
  anim_mapped+=("$(value "$work/program" "open mapped ms")")
  anim_page+=("$(value "$work/program" "open painted ms")")
  anim_open+=("$(value "$work/program" "open pss kB")")
  anim_closed+=("$(value "$work/program" "closed pss kB")")
  libraries=$(value "$work/program" "idle browser libraries mapped")
  processes=$(value "$work/program" "idle browser processes")
  [ "$libraries" = yes ] && libraries_yes=$((libraries_yes + 1))
  [ "$processes" -gt "$browser_processes_max" ] && browser_processes_max=$processes
  i=$((run - 1))
  locked_ratio+=("$(ratio "${locked_start[$i]}" "${prog_start[$i]}")")
  printf '%-6s | %8s %7s %8s | %8s %8s %8s %8s | %8s %8s %8s | %9s %10s %8s %9s | %s, %s\n' "$run" \
    "${least_start[$i]}" "$(mb "${least_pss[$i]}")" "$(mb "${least_anon[$i]}")" "${prog_mapped[$i]}" \
    "${prog_start[$i]}" "$(mb "${prog_pss[$i]}")" "$(mb "${prog_anon[$i]}")" "${locked_mapped[$i]}" \
    "${locked_start[$i]}" "$(mb "${locked_pss[$i]}")" "${anim_mapped[$i]}" "${anim_page[$i]}" \
    "$(mb "${anim_open[$i]}")" "$(mb "${anim_closed[$i]}")" "$libraries" "$processes"
done

m_least_start=$(median "${least_start[@]}")
m_least_pss=$(median "${least_pss[@]}")
m_prog_start=$(median "${prog_start[@]}")
m_prog_pss=$(median "${prog_pss[@]}")
m_least_anon=$(median "${least_anon[@]}")
m_prog_anon=$(median "${prog_anon[@]}")
m_locked_start=$(median "${locked_start[@]}")
m_locked_pss=$(median "${locked_pss[@]}")
printf '%-6s | %8s %7s %8s | %8s %8s %8s %8s | %8s %8s %8s | %9s %10s %8s %9s |\n' median "$m_least_start" \
  "$(mb "$m_least_pss")" "$(mb "$m_least_anon")" "$(median "${prog_mapped[@]}")" "$m_prog_start" \
  "$(mb "$m_prog_pss")" "$(mb "$m_prog_anon")" "$(median "${locked_mapped[@]}")" "$m_locked_start" \
  "$(mb "$m_locked_pss")" "$(median "${anim_mapped[@]}")" "$(median "${anim_page[@]}")" \
  "$(mb "$(median "${anim_open[@]}")")" "$(mb "$(median "${anim_closed[@]}")")"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "start (window mapped and painted), program/least: $(ratio "$m_prog_start" "$m_least_start")x" \
  "($m_prog_start ms / $m_least_start ms)"
echo "idle PSS 3 s after the start, program/least: $(ratio "$m_prog_pss" "$m_least_pss")x" \
  "($(mb "$m_prog_pss") MB / $(mb "$m_least_pss") MB)"
echo "idle anonymous memory 3 s after the start, program/least: $(ratio "$m_prog_anon" "$m_least_anon")x" \
  "($(mb "$m_prog_anon") MB / $(mb "$m_least_anon") MB)"
echo "start with --lock / without, medians: $(ratio "$m_locked_start" "$m_prog_start")x" \
  "($m_locked_start ms / $m_prog_start ms); median of the runs' ratios: $(median_to %.2f "${locked_ratio[@]}")x" \
  "(${locked_ratio[*]})"
echo "idle PSS 3 s after the start, with --lock / without: $(ratio "$m_locked_pss" "$m_prog_pss")x" \
  "($(mb "$m_locked_pss") MB / $(mb "$m_prog_pss") MB)"
echo "animation window, first opening: click to window $(median "${anim_mapped[@]}") ms," \
  "click to page $(median "${anim_page[@]}") ms; PSS open $(mb "$(median "${anim_open[@]}")") MB," \
  "3 s after closing $(mb "$(median "${anim_closed[@]}")") MB"
echo "browser libraries mapped before first opening: $( [ "$libraries_yes" -gt 0 ] && echo yes || echo no)" \
  "($libraries_yes of $runs runs)"
echo "browser processes before first opening: $browser_processes_max (most in any run)"
