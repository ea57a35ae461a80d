# Sourced by the scripts that need a screen of their own. Defines
#   start_virtual_screen FIRST WORK [SIZE]
# which starts Xvfb (SIZE, 1280x1024 by default) on the first free display
# from FIRST on, open only to holders of a cookie kept in WORK/Xauthority,
# then openbox, whose cache goes to WORK/cache, and waits until the window
# manager has taken over: windows mapped before that can be lost. It exports
# DISPLAY and XAUTHORITY and adds both processes to the caller's `pids`
# array, for the caller to stop; WORK is the caller's to remove.

start_virtual_screen() {
    local number=$1 work=$2 size=${3:-1280x1024}
    while [ -e "/tmp/.X${number}-lock" ] || [ -e "/tmp/.X11-unix/X${number}" ]; do
        number=$((number + 1))
    done
    export XAUTHORITY=$work/Xauthority
    (umask 077 && : >"$XAUTHORITY")
    xauth -q -f "$XAUTHORITY" add ":$number" . "$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')"
    # No reset when the last client leaves: a client connecting just then
    # would be refused.
    Xvfb ":$number" -screen 0 "${size}x24" -nolisten tcp -noreset -auth "$XAUTHORITY" \
        >/dev/null 2>&1 &
    pids+=($!)
    export DISPLAY=:$number
    for _ in $(seq 200); do
        xprop -root >/dev/null 2>&1 && break
        sleep 0.05
    done
    XDG_CACHE_HOME=$work/cache openbox >/dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
}
