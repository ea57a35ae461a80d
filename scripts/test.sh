#!/usr/bin/env bash
# Sets up, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
# Beyond the build: the desktop-file and AppStream validators, MinGW and
# Wine for the Windows side, an X server with a window manager, and weston.
scripts/setup.sh desktop-file-utils appstream appstream-util \
    gcc-mingw-w64-x86-64 g++-mingw-w64-x86-64 wine64 \
    xvfb xauth openbox xdotool x11-utils xdg-utils imagemagick weston
scripts/build.sh
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
