# Sourced by the scripts that need a screen of their own. Defines
#   start_virtual_screen FIRST [AUTHFILE] [SIZE]
# which starts Xvfb (SIZE, 1280x1024 by default) on the first free display from FIRST on,
# guarded by the cookie in AUTHFILE when one is given, then openbox, and
# waits until the window manager has taken over: windows mapped before that
# can be lost. It exports DISPLAY and adds both processes to the caller's
# `pids` array, for the caller to stop.

start_virtual_screen() {
    local number=$1 auth=${2:-} size=${3:-1280x1024}
    while [ -e "/tmp/.X${number}-lock" ] || [ -e "/tmp/.X11-unix/X${number}" ]; do
        number=$((number + 1))
    done
    local access=()
    if [ -n "$auth" ]; then
        : >"$auth"
        xauth -q -f "$auth" add ":$number" . "$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
        access=(-auth "$auth")
    fi
    Xvfb ":$number" -screen 0 "${size}x24" -nolisten tcp "${access[@]}" >/dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
        [ -e "/tmp/.X11-unix/X$number" ] && break
        sleep 0.05
    done
    export DISPLAY=:$number
    openbox >/dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
}
