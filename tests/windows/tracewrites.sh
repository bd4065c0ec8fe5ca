#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Purzelbunt developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command under strace, following every process it starts, and fails
# when any of them writes to the file system: an open for writing or creating,
# a create, rename, link, unlink, directory made or removed, or a truncation,
# outside /dev and /proc. Failed attempts count too, as on another machine the
# same call may succeed, but for a folder made that is there already. It fails
# too when any of them starts a session bus (runs dbus-launch or dbus-daemon,
# also one that finds a bus started on the display before and writes nothing)
# and when a process the command started is still running after it ended:
# those are stopped.
# The command runs as in a bare X session: no session bus (none named, none
# in the runtime folder), so that one started on demand would show.
#   tests/tracewrites.sh command [arguments...]
set -uo pipefail
log=$(mktemp)
runtime=$(mktemp -d)
trap 'rm -f "$log"; rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime
unset DBUS_SESSION_BUS_ADDRESS

strace -f -q -I 1 -o "$log" \
  -e trace=execve,open,openat,openat2,creat,truncate,rename,renameat,renameat2,link,linkat,symlink,symlinkat,unlink,unlinkat,mkdir,mkdirat,rmdir \
  "$@" &
tracer=$!

# The command's process is the log's first; its end is logged as
# "PID +++ exited with STATUS +++" (or "+++ killed by SIGNAL").
command_pid=
status=
while kill -0 "$tracer" 2>/dev/null || [ -z "$status" ]; do
  [ -n "$command_pid" ] || command_pid=$(awk 'NR == 1 { print $1 }' "$log")
  if [ -n "$command_pid" ]; then
    end=$(grep -E "^$command_pid +\+\+\+ (exited with|killed by)" "$log")
    if [ -n "$end" ]; then
      case "$end" in
        *"exited with "*) status=$(sed -E 's/.*exited with ([0-9]+).*/\1/' <<<"$end") ;;
        *) status=1 ;;
      esac
      break
    fi
  fi
  kill -0 "$tracer" 2>/dev/null || { status=1; break; }
  sleep 0.1
done

# Whatever the command started ends with it, or soon after.
for _ in $(seq 1 50); do
  kill -0 "$tracer" 2>/dev/null || break
  sleep 0.1
done
left=()
if kill -0 "$tracer" 2>/dev/null; then
  for pid in $(awk '/^[0-9]+ / { print $1 }' "$log" | sort -un); do
    grep -qE "^$pid +\+\+\+ (exited with|killed by)" "$log" && continue
    [ -r "/proc/$pid/cmdline" ] && left+=("$pid $(tr '\0' ' ' <"/proc/$pid/cmdline")")
  done
  kill "$tracer" 2>/dev/null
  wait "$tracer" 2>/dev/null
  for process in "${left[@]}"; do
    kill "${process%% *}" 2>/dev/null
  done
fi
wait "$tracer" 2>/dev/null

# The log itself is the one file written, by strace.
writes=$(grep -v -F "$log" "$log" | awk '
  /^[0-9]+ +execve\(/ { next }
  /^[0-9]+ +(open|openat|openat2)\(/ && !/O_WRONLY|O_RDWR|O_CREAT|O_TRUNC/ { next }
  /^[0-9]+ +(mkdir|mkdirat)\(.*= -1 EEXIST/ { next }
  /^[0-9]+ +[a-z0-9]+\(/ {
    if (match($0, /"[^"]*"/)) {
      path = substr($0, RSTART + 1, RLENGTH - 2)
      if (path ~ /^\/(dev|proc)\//) next
    }
    print
  }')
buses=$(grep -E '^[0-9]+ +execve\("[^"]*/dbus-(launch|daemon)"' "$log")
failed=0
if [ -n "$buses" ]; then
  echo "a session bus started:" >&2
  echo "$buses" >&2
  failed=1
fi
if [ -n "$writes" ]; then
  echo "written to the file system:" >&2
  echo "$writes" >&2
  failed=1
fi
if [ ${#left[@]} -gt 0 ]; then
  echo "still running after the command ended (now stopped):" >&2
  printf '%s\n' "${left[@]}" >&2
  failed=1
fi
[ "$failed" -eq 0 ] || exit 1
exit "$status"
