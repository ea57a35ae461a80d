#!/usr/bin/env bash
# Sets up, builds and starts the launcher.
set -euo pipefail
cd "$(dirname "$0")/.."

usage="Usage: scripts/run.sh

Installs the Debian packages the launcher needs when they are missing, builds
the program alone in build/ and starts it: on the desktop when DISPLAY or
WAYLAND_DISPLAY is set, otherwise on a private virtual screen (Xvfb with
openbox) that stops with it. The launcher takes no options."
case ${1:-} in
    "") ;;
    -h | --help)
        echo "$usage"
        exit 0
        ;;
    *)
        echo "run.sh: unknown argument \"$1\" (see scripts/run.sh --help)" >&2
        exit 2
        ;;
esac

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    scripts/setup.sh
    scripts/build.sh cms-tovix
    exec build/cms-tovix
fi

# No desktop session: a private virtual screen with a window manager, which
# goes away with the launcher, whichever of them stops first.
scripts/setup.sh xvfb xauth openbox x11-utils imagemagick
scripts/build.sh cms-tovix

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

export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
# shellcheck source=scripts/virtual-screen.sh
. scripts/virtual-screen.sh
start_virtual_screen 90 "$work"

build/cms-tovix &
pids+=($!)
# Said once the main window is on the screen, not before.
for _ in $(seq 150); do
    if xwininfo -name 'CMS Tovix' 2>/dev/null | grep -q 'Map State: IsViewable'; then
        echo "No display found: the launcher runs on the virtual screen $DISPLAY."
        echo "Screenshot: DISPLAY=$DISPLAY XAUTHORITY=$XAUTHORITY /usr/bin/import -window root shot.png"
        echo "Stop it with Ctrl+C, or by closing its main window."
        break
    fi
    kill -0 "${pids[-1]}" 2>/dev/null || break
    sleep 0.1
done
status=0
wait "${pids[-1]}" || status=$?
exit $status
