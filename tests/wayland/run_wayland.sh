#!/usr/bin/env bash
# Starts a private, headless weston and checks the launcher there: the real
# program starts with nothing on stderr and its main window maps (seen in a
# screenshot), and tst_waylandshow drives Show on covered and minimised
# windows. Skips, without failing, where weston cannot start.
#   run_wayland.sh <cms-tovix> <tst_waylandshow> <work dir>
set -uo pipefail
launcher=$1 show_test=$2 work=$3
if ! command -v weston >/dev/null || ! command -v weston-screenshooter >/dev/null; then
    echo "SKIP: weston is not installed (scripts/setup.sh adds it)"
    exit 77
fi
rm -rf "$work"
mkdir -p "$work/runtime" "$work/shots"
chmod 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime WAYLAND_DISPLAY=tovix-test QT_QPA_PLATFORM=wayland
unset DISPLAY
(cd "$work/shots" && exec weston --backend=headless-backend.so --use-pixman --debug \
    --socket="$WAYLAND_DISPLAY" --idle-time=0 --width=1280 --height=1024) >"$work/weston.log" 2>&1 &
weston_pid=$!
trap 'kill $(jobs -p) 2>/dev/null; wait 2>/dev/null' EXIT
for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && break
    kill -0 $weston_pid 2>/dev/null || break
    sleep 0.1
done
if [ ! -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]; then
    echo "SKIP: weston did not start:"
    tail -5 "$work/weston.log"
    exit 77
fi
sleep 1 # the desktop shell's client comes up after the socket

failed=0
shoot() { # name: a screenshot of the whole output, as <work>/shots/<name>.png
    local before
    before=$(ls "$work/shots")
    (cd "$work/shots" && weston-screenshooter) >/dev/null 2>&1
    local made
    made=$(comm -13 <(echo "$before") <(ls "$work/shots") | head -1)
    [ -n "$made" ] && mv "$work/shots/$made" "$work/shots/$1.png"
}
# Whether two screenshots show the same below the shell's panel, whose clock
# changes by itself.
same_desktop() {
    if [ -x /usr/bin/convert ]; then
        cmp -s <(/usr/bin/convert "$1" -crop +0+40 rgb:-) <(/usr/bin/convert "$2" -crop +0+40 rgb:-)
    else
        cmp -s "$1" "$2"
    fi
}
# The shell's own background, before the launcher maps.
shoot background
"$launcher" >"$work/launcher.out" 2>"$work/launcher.err" &
launcher_pid=$!
mapped=no
for attempt in $(seq 40); do
    sleep 0.5
    shoot "launcher-$attempt"
    if [ -f "$work/shots/launcher-$attempt.png" ] &&
        ! same_desktop "$work/shots/background.png" "$work/shots/launcher-$attempt.png"; then
        mapped=yes
        sleep 1 # anything it still writes at start counts
        break
    fi
done
kill $launcher_pid 2>/dev/null
wait $launcher_pid 2>/dev/null
if [ -s "$work/launcher.err" ]; then
    echo "the launcher wrote to stderr on Wayland:"
    cat "$work/launcher.err"
    failed=1
fi
if [ "$mapped" != yes ]; then
    echo "the launcher's main window did not appear in the compositor's screenshots"
    failed=1
else
    echo "main window mapped: $work/shots/launcher-$attempt.png"
fi

if ! "$show_test"; then
    failed=1
fi
exit $failed
