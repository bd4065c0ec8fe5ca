#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Purzelbunt developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command under strace, following every process it starts, and fails
# when any of them writes to the file system: an open for writing or creating,
# a create, rename, link, unlink, directory made or removed, or a truncation,
# outside /dev and /proc. Failed attempts count too, as on another machine the
# same call may succeed, but for a folder made that is there already.
#   tests/tracewrites.sh command [arguments...]
set -uo pipefail
log=$(mktemp)
runtime=
trap 'rm -f "$log"; [ -z "$runtime" ] || rmdir "$runtime"' EXIT
# A desktop session provides the runtime folder; without one, Qt would make it.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  runtime=$(mktemp -d)
  export XDG_RUNTIME_DIR=$runtime
fi

strace -f -qq -o "$log" \
  -e trace=open,openat,openat2,creat,truncate,rename,renameat,renameat2,link,linkat,symlink,symlinkat,unlink,unlinkat,mkdir,mkdirat,rmdir \
  "$@"
status=$?

# The log itself is the one file written, by strace.
writes=$(grep -v -F "$log" "$log" | awk '
  /^[0-9]+ +(open|openat|openat2)\(/ && !/O_WRONLY|O_RDWR|O_CREAT|O_TRUNC/ { next }
  /^[0-9]+ +(mkdir|mkdirat)\(.*= -1 EEXIST/ { next }
  /^[0-9]+ +[a-z0-9]+\(/ {
    if (match($0, /"[^"]*"/)) {
      path = substr($0, RSTART + 1, RLENGTH - 2)
      if (path ~ /^\/(dev|proc)\//) next
    }
    print
  }')
if [ -n "$writes" ]; then
  echo "written to the file system:" >&2
  echo "$writes" >&2
  exit 1
fi
exit "$status"
