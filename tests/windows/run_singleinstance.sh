#!/usr/bin/env bash
# Builds the Windows single-instance unit with MinGW and runs it under Wine:
# a start with nobody there is first; a start beside a running one hands
# over and the running one hears of it, also when the message carries data;
# a start beside one that never runs its message loop goes on alone within
# the time allowed.
#   run_singleinstance.sh <mingw g++> <source dir> <work dir>
set -euo pipefail
cxx=$1 source=$2 work=$3
wine=/usr/lib/wine/wine64
if [ -z "$cxx" ] || [ ! -x "$cxx" ] || [ ! -x "$wine" ]; then
    echo "SKIP: needs x86_64-w64-mingw32-g++ and wine64 (scripts/setup.sh adds them)"
    exit 77
fi
mkdir -p "$work"
"$cxx" -std=c++17 -O1 -static -Wall -Wextra -Werror -I"$source" \
    "$source/tests/windows/singleinstance.cpp" "$source/app/WindowsSingleInstance.cpp" \
    -ladvapi32 -o "$work/singleinstance.exe"

# The Wine server's folder, and the menu entries Wine writes for the desktop
# when it sets up a prefix, stay in the work folder too.
mkdir -p "$work/tmp" "$work/empty"
export WINEPREFIX="$work/wine-prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
    TMPDIR="$work/tmp" XDG_DATA_HOME="$work/empty" XDG_CONFIG_HOME="$work/empty" \
    XDG_CACHE_HOME="$work/empty"
unset DISPLAY WAYLAND_DISPLAY
wineserver=/usr/lib/wine/wineserver
# One server for every role, kept until the end: a server started by one
# role and ending as the next starts would give that role a world of its own.
"$wineserver" -p >/dev/null 2>&1 </dev/null &
trap 'timeout 20 "$wineserver" -k 2>/dev/null || true' EXIT
run() { timeout 120 "$wine" "$work/singleinstance.exe" "$@"; }
fail() { echo "FAIL: $*"; exit 1; }

# Waits until the background role writing to $1 says "ready".
wait_ready() {
    for _ in $(seq 1 600); do
        grep -q '^ready' "$1" 2>/dev/null && return 0
        sleep 0.1
    done
    fail "$(cat "$1")"
}

said=$(run second | tr -d '\r')
case $said in first*) ;; *) fail "alone, it said: $said" ;; esac

rm -f "$work/first.out" "$work/stuck.out"
run first > "$work/first.out" &
first=$!
wait_ready "$work/first.out"
said=$(run second | tr -d '\r')
case $said in handed-over*) ;; *) fail "beside a running one, it said: $said" ;; esac
wait "$first" || true
grep -q '^activated' "$work/first.out" || fail "the first one said: $(cat "$work/first.out")"

# The message's data is never read: with 1 MB of it the window still comes.
rm -f "$work/first.out"
run first > "$work/first.out" &
first=$!
wait_ready "$work/first.out"
said=$(run big | tr -d '\r')
[ "$said" = answered ] || fail "with 1 MB of data, it said: $said"
wait "$first" || true
grep -q '^activated' "$work/first.out" || fail "after 1 MB of data: $(cat "$work/first.out")"

run stuck > "$work/stuck.out" &
wait_ready "$work/stuck.out"
said=$(run second | tr -d '\r')
case $said in alone*) ;; *) fail "beside a stuck one, it said: $said" ;; esac
echo "first alone; handed over to a running one, also with 1 MB of data; alone beside a stuck one ($said)"
