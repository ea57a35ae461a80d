#!/usr/bin/env bash
# Builds the Windows hand-off with MinGW, runs it under Wine, and checks that
# every catalogue address reaches the browser byte for byte. Wine hands each
# address on to xdg-open, whose generic path calls $BROWSER: a stub that
# writes down its argument.
#   run_handoff.sh <mingw g++> <source dir> <work dir>
set -euo pipefail
cxx=$1 source=$2 work=$3
wine=/usr/lib/wine/wine64
if [ -z "$cxx" ] || [ ! -x "$cxx" ] || [ ! -x "$wine" ] || ! command -v xdg-open >/dev/null; then
    echo "SKIP: needs x86_64-w64-mingw32-g++, wine64 and xdg-open (scripts/setup.sh adds them)"
    exit 77
fi
mkdir -p "$work/empty" "$work/tmp"
"$cxx" -std=c++17 -O1 -static -Wall -Wextra -I"$source" \
    "$source/tests/windows/handoff.cpp" "$source/launcher/LinkTable.cpp" \
    "$source/launcher/ShellOpen.cpp" -lshell32 -o "$work/handoff.exe"

received="$work/received"
rm -f "$received"
cat > "$work/browser" <<STUB
#!/bin/sh
printf '%s\n' "\$1" >> "$received"
STUB
chmod +x "$work/browser"

env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_CURRENT_DESKTOP -u XDG_SESSION_DESKTOP \
    -u DESKTOP_SESSION -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID \
    WINEPREFIX="$work/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
    BROWSER="$work/browser" XDG_DATA_HOME="$work/empty" XDG_DATA_DIRS="$work/empty" \
    XDG_CONFIG_HOME="$work/empty" XDG_CACHE_HOME="$work/empty" TMPDIR="$work/tmp" \
    timeout 300 "$wine" "$work/handoff.exe" | tr -d '\r' > "$work/sent"

# Each address reaches the stub through its own processes; wait for all.
for _ in $(seq 1 600); do
    [ "$(wc -l < "$received" 2>/dev/null || echo 0)" -ge 38 ] && break
    sleep 0.1
done

# Wine's URL handling writes a bare host with its root path ("http://host"
# becomes "http://host/"), as a browser would; every other address must
# arrive exactly as it was sent.
expected=$(sed -E 's#^(https?://[^/]+)$#\1/#' "$work/sent" | sort)
actual=$(sort "$received")
sent=$(wc -l < "$work/sent")
if [ "$sent" -ne 38 ] || [ "$expected" != "$actual" ]; then
    echo "sent $sent addresses; the browser received:"
    diff <(echo "$expected") <(echo "$actual") || true
    exit 1
fi
WINEPREFIX="$work/wine-prefix" TMPDIR="$work/tmp" "${wine%64}server" -k 2>/dev/null || true
echo "all 38 addresses reached the browser"
