#!/usr/bin/env bash
# Sets up, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
# Beyond the build: the desktop-file and AppStream validators, MinGW, Wine,
# NSIS and Qt's translations for the Windows side, an X server with a window
# manager, weston, and sway with wtype and the wlroots protocols (in Debian's
# Rust sources of wayland-protocols) for the test's virtual pointer, and a
# private session bus.
scripts/setup.sh desktop-file-utils appstream appstream-util \
    gcc-mingw-w64-x86-64 g++-mingw-w64-x86-64 g++-mingw-w64-x86-64-posix wine64 nsis \
    qt6-translations-l10n xz-utils \
    xvfb xauth openbox xdotool x11-utils xdg-utils imagemagick weston \
    sway wtype librust-wayland-protocols-dev dbus-daemon dbus-bin
scripts/build.sh
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
