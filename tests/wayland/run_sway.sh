#!/usr/bin/env bash
# Starts a private, headless sway, which offers activation and takes input
# from a virtual pointer, and runs tst_waylandsway there. sway refuses to run
# as root, so under root it runs as nobody; the program reaches its socket by
# its full path. Skips, without failing, where sway cannot start.
#   run_sway.sh <tst_waylandsway> <virtual_pointer> <work dir>
set -uo pipefail
sway_test=$1 pointer=$2 work=$3
if ! command -v sway >/dev/null || ! command -v swaymsg >/dev/null; then
    echo "SKIP: sway is not installed (scripts/test.sh adds it)"
    exit 77
fi
rm -rf "$work"
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"
# sway's own folder, away from the work dir, which its user may not reach.
sway_dir=$(mktemp -d /tmp/tovix-sway.XXXXXX)
chmod 755 "$sway_dir"
mkdir "$sway_dir/runtime"
chmod 700 "$sway_dir/runtime"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    chown nobody:nogroup "$sway_dir/runtime"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
cat >"$sway_dir/config" <<'CONFIG'
output HEADLESS-1 resolution 1280x1024 position 0 0
default_border none
default_floating_border none
focus_on_window_activation focus
for_window [app_id=".*"] floating enable
CONFIG
chmod 644 "$sway_dir/config"
env -i PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$sway_dir/runtime" WLR_BACKENDS=headless \
    WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    "${as_user[@]}" sway -c "$sway_dir/config" >"$work/sway.log" 2>&1 &
sway_pid=$!
trap 'kill $sway_pid 2>/dev/null; wait 2>/dev/null; rm -rf "$sway_dir"' EXIT
socket="" ipc=""
for _ in $(seq 100); do
    socket=$(find "$sway_dir/runtime" -maxdepth 1 -type s -name 'wayland-*' | head -1)
    ipc=$(find "$sway_dir/runtime" -maxdepth 1 -type s -name 'sway-ipc.*' | head -1)
    [ -n "$socket" ] && [ -n "$ipc" ] && break
    kill -0 $sway_pid 2>/dev/null || break
    sleep 0.1
done
if [ -z "$socket" ] || [ -z "$ipc" ]; then
    echo "SKIP: sway did not start:"
    tail -5 "$work/sway.log"
    exit 77
fi

export XDG_RUNTIME_DIR=$work/runtime WAYLAND_DISPLAY=$socket SWAYSOCK=$ipc QT_QPA_PLATFORM=wayland
export TOVIX_VIRTUAL_POINTER=$pointer TOVIX_WAYLAND_TRACE=$work/wayland-trace.log WAYLAND_DEBUG=client
unset DISPLAY
# The test's own output on stdout, the Wayland trace on stderr.
"$sway_test" 2>"$TOVIX_WAYLAND_TRACE"
status=$?
[ $status -eq 0 ] || echo "sway's log: $work/sway.log; the Wayland trace: $TOVIX_WAYLAND_TRACE"
exit $status
