#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Purzelbunt developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages needed to build, run and test Purzelbunt.
# Only packages that are missing are installed; runs apt-get through sudo when not root.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  qt6-webengine-dev qt6-declarative-dev qt6-base-private-dev
  libjpeg62-turbo-dev libjpeg-turbo-progs
  libsndfile1-dev libsdl2-dev libxcb1-dev libebur128-dev
  libxcb-xkb-dev dbus-x11
  xvfb xauth openbox x11-utils x11-xkb-utils fonts-dejavu-core libxtst-dev strace
  # The child lock's test runs the program under each of these window managers,
  # on an X server and a session bus of its own. Mutter's and KWin's compositing
  # draws through Mesa's software GL, KWin draws frames with the Breeze
  # decoration, and the default Xfce panel has a launcher for the application
  # finder.
  dbus-daemon libgl1-mesa-dri
  mutter
  xfwm4 xfce4-panel xfconf xfce4-appfinder
  icewm
  kwin-x11 kwin-style-breeze
  # The child lock on Wayland: Qt's Wayland platform and client library, the
  # shortcut-inhibit protocol's description and the scanner that makes its
  # client code; its test runs the program under a headless sway (swaymsg
  # reads its tree, grim its screen), natively and through sway's XWayland
  # (which xhost opens to root when sway runs as another user), and types
  # through wtype.
  qt6-wayland qt6-wayland-dev qt6-wayland-dev-tools wayland-protocols libwayland-dev
  sway xwayland x11-xserver-utils wtype grim
  desktop-file-utils appstream
  time
  # The sanitized build of the suite and the fuzz targets: clang with its
  # sanitizer and libFuzzer runtimes, and llvm-symbolizer (package llvm) for
  # stacks with function names and lines.
  clang-14 libclang-rt-14-dev llvm
  # The media kit's generation (kit/generate.sh, and the test that runs it):
  # the words are spoken by espeak-ng, the instruments synthesised with sox, the
  # pictures drawn with Noto Color Emoji and Andika.
  espeak-ng sox fonts-noto-color-emoji fonts-sil-andika
  # The translations: lupdate and lrelease with their CMake functions.
  qt6-l10n-tools qt6-tools-dev
  # The licence check of every file (reuse lint), and a real sound server on a
  # null sink for the test of the stream's properties.
  reuse
  pulseaudio pulseaudio-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
# Another apt or dpkg may be running: wait for its lock.
"${sudo[@]}" apt-get update -qq -o DPkg::Lock::Timeout=600
"${sudo[@]}" apt-get install -y -qq -o DPkg::Lock::Timeout=600 --no-install-recommends "${missing[@]}"
