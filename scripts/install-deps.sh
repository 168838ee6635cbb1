#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need.
# Only what is missing is installed; sudo is used when not running as root.
set -euo pipefail

# What the installed program opens by name at run time, beyond the libraries it links:
# GStreamer's plug-ins, the soundfont, MeCab and its dictionary, espeak-ng and its voice, the
# fonts. The .deb depends on exactly these (cmake/Packaging.cmake reads this list).
runtime=(
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad
  timgm6mb-soundfont mecab-ipadic-utf8 espeak-ng-data libmecab2 libespeak-ng1
  fonts-ipafont-gothic fonts-ipafont-mincho fonts-dseg
)

packages=(
  "${runtime[@]}"
  cmake ninja-build g++ pkg-config make clang-format clang-tidy
  qt6-base-dev
  # The local remote: its WebSockets, and the browser its page is tested in.
  qt6-websockets-dev chromium
  libgstreamer1.0-dev
  libmecab-dev mecab-ipadic mecab-utils libespeak-ng-dev kanjidic enamdict
  librsvg2-bin desktop-file-utils appstream dpkg-dev file xdotool
  libzint-dev libzbar-dev libzip-dev libxcb1-dev
  xvfb xauth imagemagick openbox x11-utils
  at-spi2-core dbus python3-gi gir1.2-atspi-2.0
  clang libclang-rt-14-dev
  # The benchmarks: mawk's field split as the CSV reader's reference; a private sound server
  # whose null sink's monitor shows when a sound starts, GStreamer's sink for it, and typing
  # into the program from the benchmark.
  mawk pulseaudio pulseaudio-utils gstreamer1.0-pulseaudio libxcb-xtest0-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
