#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Purzelbunt developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package in the build folder $1 (default build/) with cpack
# and checks it as Debian does: lintian reports no error, no warning and no
# hardening tag, and the program and its browser module in it are stripped.
# Installs lintian when missing. Not part of CI: lintian takes its time.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$source_dir/build}" && pwd)

if ! command -v lintian >/dev/null; then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends lintian
fi

rm -f "$build"/purzelbunt_*.deb
(cd "$build" && cpack >/dev/null)
package=$(ls "$build"/purzelbunt_*.deb)
echo "checking $package"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$package" "$scratch"
for binary in purzelbunt purzelbunt-browser.so; do
  if readelf -S "$scratch/usr/lib/purzelbunt/$binary" | grep -qE '\.symtab|\.debug_'; then
    echo "$binary in the package is not stripped" >&2
    exit 1
  fi
done

# Errors and warnings fail, and so does any hardening tag, informational ones
# too (hardening-no-fortify-functions, hardening-no-bindnow): the build takes
# Debian's hardening flags. Other informational tags stay: the kit's pictures
# and web page lie in /usr/lib/purzelbunt because the program reads its media
# from its own folder (image-file-in-usr-lib, package-contains-documentation-
# outside-usr-share-doc for purzel.htm).
lintian --fail-on error,warning --display-info "$package" | tee "$scratch/lintian"
if grep -q ' hardening-' "$scratch/lintian"; then
  echo "lintian finds the package built without some of Debian's hardening" >&2
  exit 1
fi
echo "package ok"
