#!/usr/bin/env bash
# The Windows program as a user gets it: built with the Qt kit for Windows,
# installed by its installer into a private Wine prefix, started from where
# it was installed on a virtual screen with openbox, used with xdotool, and
# removed by its uninstaller. Addresses travel through ShellExecuteW, Wine's
# browser bridge and the generic path of xdg-open to a stub browser.
# Keeps screenshots in <work>/screenshots.
#   run_e2e.sh <source dir> <work dir>
# Needs TOVIX_QT_WINDOWS_KIT: a kit folder or tarball (scripts/build-windows.sh).
set -uo pipefail
source=$(cd "$1" && pwd)
mkdir -p "$2"
work=$(cd "$2" && pwd)
wine=/usr/lib/wine/wine64

kit=${TOVIX_QT_WINDOWS_KIT:-}
if [ -z "$kit" ]; then
    echo "SKIP: TOVIX_QT_WINDOWS_KIT names no Qt kit for Windows, and building one takes" \
         "about ten minutes on 15 cores (scripts/build-windows.sh builds one without it)"
    exit 77
fi
if [ ! -e "$kit" ]; then
    echo "FAIL: TOVIX_QT_WINDOWS_KIT=$kit does not exist"
    exit 1
fi
for tool in "$wine" Xvfb openbox xdotool xprop xdg-open import; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (scripts/test.sh installs it)"
        exit 77
    fi
done

if ! packages=$("$source/scripts/build-windows.sh" "$work/build" 2>"$work/build.log"); then
    tail -n 30 "$work/build.log"
    echo "FAIL: the Windows build failed (log: $work/build.log)"
    exit 1
fi
installer=$(grep '\.exe$' <<<"$packages")

run=$work/run
rm -rf "$run"
mkdir -p "$run/empty" "$run/tmp" "$run/runtime" "$work/screenshots"
chmod 700 "$run/runtime"
received=$run/received
cat > "$run/browser" <<STUB
#!/bin/sh
printf '%s\n' "\$1" >> "$received"
STUB
chmod +x "$run/browser"

# Everything Wine and the desktop tools write stays in the work folder.
unset XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION \
    GNOME_DESKTOP_SESSION_ID WAYLAND_DISPLAY
# Wine's own errors go to the program's log.
export WINEPREFIX=$run/prefix WINEDEBUG=err+all,fixme-all WINEDLLOVERRIDES="mscoree,mshtml="
export TMPDIR=$run/tmp XDG_RUNTIME_DIR=$run/runtime XDG_CACHE_HOME=$run/empty
export XDG_DATA_HOME=$run/empty XDG_DATA_DIRS=$run/empty XDG_CONFIG_HOME=$run/empty
export BROWSER=$run/browser

pids=()
stop() {
    "${wine%64}server" -k 2>/dev/null
    kill "${pids[@]}" 2>/dev/null
    wait 2>/dev/null
}
trap stop EXIT
# shellcheck source=../../scripts/virtual-screen.sh
. "$source/scripts/virtual-screen.sh"
start_virtual_screen 170 "$run"

failures=0
check() {
    local what=$1
    shift
    if "$@"; then echo "PASS: $what"; else echo "FAIL: $what"; failures=$((failures + 1)); fi
}
# Polls a condition for up to $1 tenths of a second.
within() {
    local tenths=$1
    shift
    for _ in $(seq "$tenths"); do "$@" && return 0; sleep 0.1; done
    return 1
}
visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null; }
has_window() { [ -n "$(visible "$1")" ]; }
# A control's place in the main window's client area, from the window's
# design: "x y width height".
designed() {
    python3 - "$source/launcher/Unit1.ui" "$1" <<'PY'
import sys, xml.etree.ElementTree as ET
for widget in ET.parse(sys.argv[1]).iter("widget"):
    if widget.get("name") == sys.argv[2]:
        rect = widget.find("property[@name='geometry']/rect")
        print(*(rect.find(k).text for k in ("x", "y", "width", "height")))
PY
}
read -r client_x client_y _ _ <<<"$(designed clientArea)"
# Clicks the middle of a control of the main window.
click_control() {
    local x y w h
    read -r x y w h <<<"$(designed "$2")"
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove $((X + client_x + x + w / 2)) $((Y + client_y + y + h / 2)) click 1
}
shoot() { import -window root "$work/screenshots/$1.png"; }

# Installing, silently, for the current user.
check "the installer runs silently" timeout 300 "$wine" "$installer" /S
user_dir=$WINEPREFIX/drive_c/users/$(id -un)
installed=$user_dir/AppData/Local/Programs/CMS\ Tovix
shortcut="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/CMS Tovix.lnk"
(cd "$installed" 2>/dev/null && find . -type f | sort) > "$run/installed-files"
check "the program is installed for the current user" test -f "$installed/cms-tovix.exe"
check "the Qt libraries, plugins and translations are beside it" \
    test -f "$installed/Qt6Widgets.dll" -a -f "$installed/platforms/qwindows.dll" \
         -a -f "$installed/translations/qtbase_ru.qm" -a -f "$installed/libstdc++-6.dll"
check "the Start menu has \"CMS Tovix\"" test -f "$shortcut"
# Wine hands Start-menu entries to the desktop with the icon they show.
shortcut_icon() { compgen -G "$run/empty/icons/hicolor/32x32/apps/*cms-tovix.0.png" >/dev/null; }
check "... with the program's icon" within 100 shortcut_icon
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\ru.tovix_cms.Launcher'
"$wine" reg query "$key" 2>/dev/null | tr -d '\r' > "$run/uninstall-entry"
entry_has() { grep -Eq "^ +$1 +REG_SZ +$2\$" "$run/uninstall-entry"; }
check "Apps & features names it \"CMS Tovix\"" entry_has DisplayName "CMS Tovix"
check "... with its version" entry_has DisplayVersion "0\.0\.0\.1"
check "... and its publisher" entry_has Publisher KEF7

# Starting the installed program, as the Start menu entry does.
(cd "$installed" && "$wine" ./cms-tovix.exe; echo $? > "$run/exit-code") >"$run/program.log" 2>&1 &
pids+=($!)
if ! within 600 has_window '^CMS Tovix$'; then
    shoot no-window
    tail -n 20 "$run/program.log"
    echo "FAIL: the main window did not appear (exit code $(cat "$run/exit-code" 2>/dev/null))"
    exit 1
fi
main=$(visible '^CMS Tovix$' | head -1)
read -r _ _ main_width main_height <<<"$(python3 - "$source/launcher/Unit1.ui" <<'PY'
import sys, xml.etree.ElementTree as ET
rect = ET.parse(sys.argv[1]).getroot().find("widget/property[@name='geometry']/rect")
print(*(rect.find(k).text for k in ("x", "y", "width", "height")))
PY
)"
eval "$(xdotool getwindowgeometry --shell "$main")"
check "the main window has its designed size (${main_width}x$main_height, is ${WIDTH}x$HEIGHT)" \
    test "$WIDTH" = "$main_width" -a "$HEIGHT" = "$main_height"
sleep 1
shoot main-window

# Enter right after the start opens the forum, the focused button.
xdotool key Return
forum_received() { [ "$(cat "$received" 2>/dev/null)" = "http://tovix-cms.ru/forum/" ]; }
check "Enter hands the forum's address to the browser, byte for byte" within 200 forum_received
[ -f "$received" ] && echo "  the browser received: $(cat "$received")"

# A second start hands over to the running program and ends.
(cd "$installed" && timeout 60 "$wine" ./cms-tovix.exe; echo $? > "$run/second-exit-code") \
    >>"$run/program.log" 2>&1
check "a second start ends with exit code 0" test "$(cat "$run/second-exit-code")" = 0
check "... and leaves one main window" test "$(visible '^CMS Tovix$' | wc -l)" = 1
xdotool windowactivate --sync "$main" 2>/dev/null

click_control "$main" sBitBtn16
check "\"Что такое Tovix?\" opens the overview" within 100 has_window '^Что такое Tovix\?$'
sleep 1
shoot overview

# The overview covers the main window; closing it only hides it.
xdotool key alt+F4
overview_closed() { ! has_window '^Что такое Tovix\?$'; }
check "Alt+F4 closes the overview" within 100 overview_closed

# The thanks picture: a message box owned by the main window.
click_control "$main" Image3
boxes() { visible '^CMS Tovix$' | grep -vx "$main"; }
box_open() { [ -n "$(boxes)" ]; }
check "\"Спасибо!\" shows a message box" within 100 box_open
box=$(boxes | head -1)
if [ -n "$box" ]; then
    sleep 0.5
    shoot message-box
    owner=$(xprop -id "$box" WM_TRANSIENT_FOR 2>/dev/null | grep -o '0x[0-9a-f]*')
    check "... owned by the main window" test "$((owner))" = "$main"
    xdotool windowactivate --sync "$box" 2>/dev/null
    xdotool key Return
    box_closed() { ! box_open; }
    check "... and Enter closes it" within 100 box_closed
fi

# Closing the main window ends the program.
xdotool key alt+F4
exited() { [ -s "$run/exit-code" ]; }
check "closing the main window ends the program" within 200 exited
check "... with exit code 0" test "$(cat "$run/exit-code" 2>/dev/null)" = 0

# At 150 %, a scale step Windows offers: the window grows by half and its
# pictures come from the renderings made at build time.
# A program reads the setting when it starts.
"$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
rm -f "$run/exit-code"
(cd "$installed" && "$wine" ./cms-tovix.exe; echo $? > "$run/exit-code") >>"$run/program.log" 2>&1 &
pids+=($!)
if within 600 has_window '^CMS Tovix$'; then
    main=$(visible '^CMS Tovix$' | head -1)
    eval "$(xdotool getwindowgeometry --shell "$main")"
    scaled_width=$(((main_width * 3 + 1) / 2)) scaled_height=$(((main_height * 3 + 1) / 2))
    check "at 150 % the main window is ${scaled_width}x$scaled_height (is ${WIDTH}x$HEIGHT)" \
        test "$WIDTH" = "$scaled_width" -a "$HEIGHT" = "$scaled_height"
    sleep 1
    shoot main-window-150
    xdotool key alt+F4
    check "... and closes with exit code 0" within 200 exited
else
    check "the main window appears at 150 % (exit code $(cat "$run/exit-code" 2>/dev/null))" false
fi

# Removing it: the uninstaller runs from a copy of itself, so wait for it.
check "the uninstaller runs silently" timeout 300 "$wine" "$installed/Uninstall.exe" /S
left() {
    local file
    while read -r file; do [ -e "$installed/$file" ] && echo "$file"; done < "$run/installed-files"
    [ -e "$installed/Uninstall.exe" ] && echo Uninstall.exe
    [ -e "$shortcut" ] && echo "the Start menu entry"
}
all_gone() { [ -z "$(left)" ] && [ ! -e "$installed" ]; }
check "the uninstaller removes every file it installed, and its folder" within 300 all_gone
left | sed 's/^/  left behind: /'
entry_gone() { ! "$wine" reg query "$key" >/dev/null 2>&1; }
check "... and its entry in Apps & features" entry_gone

echo "screenshots: $work/screenshots"
[ "$failures" -eq 0 ]
