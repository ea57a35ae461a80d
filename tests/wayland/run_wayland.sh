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
# The shell's own background, before the launcher maps.
(cd "$work/shots" && weston-screenshooter) >/dev/null 2>&1
"$launcher" >"$work/launcher.out" 2>"$work/launcher.err" &
launcher_pid=$!
sleep 3
(cd "$work/shots" && weston-screenshooter) >/dev/null 2>&1
kill $launcher_pid 2>/dev/null
wait $launcher_pid 2>/dev/null
if [ -s "$work/launcher.err" ]; then
    echo "the launcher wrote to stderr on Wayland:"
    cat "$work/launcher.err"
    failed=1
fi
shots=("$work"/shots/wayland-screenshot-*.png)
if [ ${#shots[@]} -lt 2 ] || cmp -s "${shots[0]}" "${shots[-1]}"; then
    echo "the launcher's main window did not appear in the compositor's screenshot"
    failed=1
else
    echo "main window mapped: ${shots[-1]}"
fi

if ! "$show_test"; then
    failed=1
fi
exit $failed
