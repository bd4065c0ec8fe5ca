#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Purzelbunt developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Regenerates the media kit and the built-in art with the generators of the build
# folder $1 (sources in $2) into a scratch folder and holds the committed files
# to it: every file the kit writes is committed with the same bytes, and every
# committed file in media/ and resources/ is one the kit writes or one written
# by hand. Prints each file that differs, is missing or is left over.
set -euo pipefail
build=$1
source=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Not generated: the web page and the resource lists.
handmade=(media/purzel.htm resources/CMakeLists.txt resources/resources.qrc)

bash "$source/kit/generate.sh" --into "$out" --no-build "$build" >/dev/null

failed=0
while IFS= read -r file; do
  if [ ! -f "$source/$file" ]; then
    echo "not committed: $file"
    failed=1
  elif ! cmp -s "$out/$file" "$source/$file"; then
    echo "differs from the committed file: $file"
    failed=1
  fi
done < <(cd "$out" && find media resources -type f | sort)

while IFS= read -r file; do
  if [ ! -f "$out/$file" ] && [[ " ${handmade[*]} " != *" $file "* ]]; then
    echo "committed, but the kit no longer writes it: $file"
    failed=1
  fi
done < <(cd "$source" && find media resources -type f | sort)

if [ "$failed" -ne 0 ]; then
  exit 1
fi
echo "the kit regenerates byte for byte"
