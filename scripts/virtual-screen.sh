# Sourced by the scripts that need a screen of their own. Defines
#   start_virtual_screen FIRST WORK [SIZE]
# which starts Xvfb (SIZE, 1280x1024 by default) on a free display, open
# only to holders of a cookie kept in WORK/Xauthority, then openbox, whose
# cache goes to WORK/cache, and waits until the window manager has taken
# over: windows mapped before that can be lost. It exports DISPLAY and
# XAUTHORITY and adds both processes to the caller's `pids` array, for the
# caller to stop; WORK is the caller's to remove. FIRST is kept for the
# callers; the display is the first one Xvfb finds free.

start_virtual_screen() {
    local work=$2 size=${3:-1280x1024} cookie number=
    export XAUTHORITY=$work/Xauthority
    (umask 077 && : >"$XAUTHORITY")
    cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
    # The server takes every cookie in its file, whatever display the entry
    # names, so the entry for the clients can follow once the number is
    # known. Xvfb picks the number itself (-displayfd): two scripts looking
    # for a free display at the same time would otherwise take the same one,
    # and the second would be refused by the first one's server.
    xauth -q -f "$XAUTHORITY" add ":$1" . "$cookie"
    mkfifo "$work/displayfd"
    # No reset when the last client leaves: a client connecting just then
    # would be refused.
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset -auth "$XAUTHORITY" \
        3>"$work/displayfd" >/dev/null 2>&1 &
    pids+=($!)
    read -r -t 30 number <"$work/displayfd" || true
    rm -f "$work/displayfd"
    if [ -z "$number" ]; then
        echo "Xvfb did not start" >&2
        return 1
    fi
    xauth -q -f "$XAUTHORITY" add ":$number" . "$cookie"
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
