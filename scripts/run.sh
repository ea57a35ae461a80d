#!/usr/bin/env bash
# Sets up, builds and starts the launcher.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    scripts/setup.sh
    scripts/build.sh
    exec build/cms-tovix "$@"
fi

# No desktop session: a private virtual screen with a window manager, which
# goes away with the launcher, whichever of them stops first.
scripts/setup.sh xvfb xauth openbox x11-utils
scripts/build.sh

work=$(mktemp -d)
pids=()
cleanup() {
    trap - EXIT INT TERM HUP
    # The launcher first, so that it never sees its screen vanish.
    local pid
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        pid=${pids[i]}
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

for number in $(seq 90 199); do
    [ -e "/tmp/.X${number}-lock" ] || [ -e "/tmp/.X11-unix/X${number}" ] || break
done
display=:$number
export XAUTHORITY=$work/Xauthority XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
: >"$XAUTHORITY"
xauth -q -f "$XAUTHORITY" add "$display" . "$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp -auth "$XAUTHORITY" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$number" ] && break; sleep 0.05; done
export DISPLAY=$display
openbox >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done

echo "No display found: the launcher runs on the virtual screen $display."
echo "Screenshot: DISPLAY=$display XAUTHORITY=$XAUTHORITY import -window root shot.png"
echo "Stop it with Ctrl+C, or by closing its main window."
build/cms-tovix "$@" &
pids+=($!)
status=0
wait "${pids[-1]}" || status=$?
exit $status
