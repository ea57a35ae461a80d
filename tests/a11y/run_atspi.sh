#!/usr/bin/env bash
# The real launcher read from outside as a screen reader reads it: on a
# private Xvfb with openbox and a private session bus, whose accessibility bus
# (at-spi2-core) check_atspi.py reads with pyatspi. Addresses go through the
# real xdg-open to a stub browser that writes down what it receives.
#   run_atspi.sh <cms-tovix> <work dir>
set -uo pipefail
launcher=$1
mkdir -p "$2"
work=$(cd "$2" && pwd)
for tool in Xvfb openbox xdotool xprop xdg-open setxkbmap dbus-run-session; do
    if ! command -v $tool >/dev/null; then
        echo "SKIP: $tool is not installed (scripts/setup.sh adds it)"
        exit 77
    fi
done
if ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || [ ! -x /usr/libexec/at-spi-bus-launcher ]; then
    echo "SKIP: at-spi2-core and python3-pyatspi are not installed (scripts/test.sh adds them)"
    exit 77
fi
rm -rf "$work"
mkdir -p "$work/empty" "$work/runtime" "$work/cache"
chmod 700 "$work/runtime"
cat > "$work/browser" <<STUB
#!/bin/sh
printf '%s\n' "\$1" >> "$work/received"
STUB
chmod +x "$work/browser"

# openbox as it comes, but for Alt+Space, which it takes for its own window
# menu: here it reaches the program, as on Windows and on desktops that leave
# it to the window (the right click on the caption is tried with openbox's
# bindings as they are).
mkdir -p "$work/config/openbox"
sed '/<keybind key="A-space">/,/<\/keybind>/d' /etc/xdg/openbox/rc.xml > "$work/config/openbox/rc.xml"
if grep -q 'key="A-space"' "$work/config/openbox/rc.xml"; then
    echo "FAIL: could not take Alt+Space out of openbox's configuration"
    exit 1
fi
export XDG_CONFIG_HOME=$work/config

pids=()
trap 'kill "${pids[@]}" 2>/dev/null; wait 2>/dev/null' EXIT
# shellcheck source=../../scripts/virtual-screen.sh
. "$(dirname "$0")/../../scripts/virtual-screen.sh"
start_virtual_screen 190 "$work"
# Russian keys, so that the test types Cyrillic as a person would.
setxkbmap -layout ru

unset XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION \
    GNOME_DESKTOP_SESSION_ID WAYLAND_DISPLAY QT_QPA_PLATFORM DBUS_SESSION_BUS_ADDRESS
# xdg-open's generic path (no desktop, no associations, $BROWSER) is the
# launcher's alone, given by the checker: the accessibility bus needs the
# system's data folders.
export XDG_RUNTIME_DIR=$work/runtime XDG_CACHE_HOME=$work/cache BROWSER=$work/browser
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0 HOME=$work/empty

# The bus and the accessibility bus it starts end with the checker.
dbus-run-session -- /usr/bin/python3 "$(dirname "$0")/check_atspi.py" "$launcher" "$work"
