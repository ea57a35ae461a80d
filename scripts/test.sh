#!/usr/bin/env bash
# Sets up, builds and runs every test. A test that could not run here is
# named at the end with its reason.
set -euo pipefail
cd "$(dirname "$0")/.."
# Beyond the build: the desktop-file and AppStream validators, MinGW, Wine
# with its own fonts, NSIS, icoutils and Qt's translations for the Windows
# side, an X server with a window manager, weston, and sway with wtype, grim
# for its screenshots and the wlroots protocols (in Debian's Rust sources of
# wayland-protocols) for the test's virtual pointer, a private session bus,
# the accessibility bus with its Python client, and setxkbmap for Russian keys.
scripts/setup.sh desktop-file-utils appstream appstream-util \
    gcc-mingw-w64-x86-64 g++-mingw-w64-x86-64 g++-mingw-w64-x86-64-posix wine64 fonts-wine \
    nsis icoutils unzip qt6-translations-l10n xz-utils \
    xvfb xauth openbox xdotool x11-utils xdg-utils imagemagick weston \
    sway wtype grim librust-wayland-protocols-dev dbus-daemon dbus-bin \
    at-spi2-core python3-pyatspi x11-xkb-utils
scripts/build.sh
summary=build/ctest-summary
status=0
ctest --test-dir build --output-on-failure --parallel "$(nproc)" | tee "$summary" || status=$?
# CTest's summary lists skipped tests without their reason; the scripts say
# it on a line "SKIP: <reason>".
sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Skipped)$/\1/p' "$summary" | while read -r name; do
    reason=$(awk -v test="$name" '
        $0 ~ "^[0-9]+/[0-9]+ Testing: " && $3 == test { inside = 1; next }
        inside && /^<end of output>$/ { exit }
        inside && /^SKIP: / { sub(/^SKIP: /, ""); print }' build/Testing/Temporary/LastTest.log)
    echo "$name was skipped: ${reason:-no reason given}"
done
exit $status
