#!/usr/bin/env bash
# Sets up, builds and starts the launcher.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    # No desktop session: run on a virtual screen so the launcher still starts.
    scripts/setup.sh xvfb xauth
    scripts/build.sh
    echo "No display found; starting the launcher on a virtual screen (Xvfb)."
    exec xvfb-run -a -s "-screen 0 1280x1024x24" build/cms-tovix "$@"
fi

scripts/setup.sh
scripts/build.sh
exec build/cms-tovix "$@"
