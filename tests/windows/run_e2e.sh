#!/usr/bin/env bash
# The Windows program as a user gets it: built with the Qt kit for Windows,
# installed by its installer into a private Wine prefix, started from where
# it was installed on a virtual screen with openbox, used with xdotool, and
# removed by its uninstaller. Wine has its own fonts (fonts-wine), as a
# Windows has: the design font must resolve to a scalable face at 96, 144
# and 192 DPI. Addresses travel through ShellExecuteW, Wine's
# browser bridge and the generic path of xdg-open to a stub browser.
# Then, on the screens people have (1920 × 1080 at 150 %, 1366 × 768 at
# 100 and 125 %), shows every window and checks it fits, inside and out.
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
if [ ! -d /usr/share/wine/fonts ] || [ ! -f /usr/share/wine/fonts/tahoma.ttf ]; then
    echo "SKIP: Wine's own fonts are not installed (fonts-wine; scripts/test.sh installs it)"
    exit 77
fi
if [ ! -e "$kit" ]; then
    echo "FAIL: TOVIX_QT_WINDOWS_KIT=$kit does not exist"
    exit 1
fi
for tool in "$wine" Xvfb openbox xdotool xprop xdg-open import wrestool icotool unzip \
    x86_64-w64-mingw32-g++-posix; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (scripts/test.sh installs it)"
        exit 77
    fi
done

if ! x86_64-w64-mingw32-g++-posix -O1 -static "$source/tests/windows/foreground.cpp" \
    -o "$work/foreground.exe" 2>"$work/foreground-build.log"; then
    cat "$work/foreground-build.log"
    echo "FAIL: the foreground-window helper does not build"
    exit 1
fi
if ! packages=$("$source/scripts/build-windows.sh" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-4}" \
    "$work/build" 2>"$work/build.log"); then
    tail -n 30 "$work/build.log"
    echo "FAIL: the Windows build failed (log: $work/build.log)"
    exit 1
fi
installer=$(grep '\.exe$' <<<"$packages")
zip=$(grep '\.zip$' <<<"$packages")

run=$work/run
rm -rf "$run"
mkdir -p "$run/empty" "$run/tmp" "$run/runtime" "$run/home" "$work/screenshots"
chmod 700 "$run/runtime"
cp "$work/foreground.exe" "$run/"
received=$run/received
cat > "$run/browser" <<STUB
#!/bin/sh
printf '%s\n' "\$1" >> "$received"
STUB
chmod +x "$run/browser"

pids=()
stop() {
    "${wine%64}server" -k 2>/dev/null
    kill "${pids[@]}" 2>/dev/null
    wait 2>/dev/null
}
trap stop EXIT
# Started before the folders below are emptied, so that openbox finds its
# configuration and themes as on a desktop: with none it exits at once.
# Large enough for the licence window at 200 %.
# shellcheck source=../../scripts/virtual-screen.sh
. "$source/scripts/virtual-screen.sh"
start_virtual_screen 170 "$run" 2400x1400
desktop_data_dirs=${XDG_DATA_DIRS:-/usr/local/share:/usr/share}
window_manager=${pids[-1]}
wm_running() {
    kill -0 "$window_manager" 2>/dev/null &&
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}
if ! wm_running; then
    echo "FAIL: openbox is not running on the test screen"
    exit 1
fi
echo "PASS: openbox manages the test screen"

# Everything Wine and the desktop tools write stays in the work folder, and
# Wine's desktop folder is its own.
unset XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION \
    GNOME_DESKTOP_SESSION_ID WAYLAND_DISPLAY
# Wine's own errors go to the program's log.
export WINEPREFIX=$run/prefix WINEDEBUG=err+all,fixme-all WINEDLLOVERRIDES="mscoree,mshtml="
export TMPDIR=$run/tmp XDG_RUNTIME_DIR=$run/runtime XDG_CACHE_HOME=$run/empty
export XDG_DATA_HOME=$run/empty XDG_DATA_DIRS=$run/empty XDG_CONFIG_HOME=$run/empty
export BROWSER=$run/browser HOME=$run/home

failures=0
check() {
    local what=$1
    shift
    if "$@"; then echo "PASS: $what"; else echo "FAIL: $what"; failures=$((failures + 1)); fi
}
# A check that needs the window manager: it must still be running.
wm_check() {
    if ! wm_running; then
        echo "FAIL: $1 (openbox is no longer running)"
        failures=$((failures + 1))
        return
    fi
    check "$@"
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
# Clicks the middle of a control of the main window, at a scale in percent
# (100 unless given).
click_control() {
    local x y w h scale=${3:-100}
    read -r x y w h <<<"$(designed "$2")"
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove $((X + (client_x + x + w / 2) * scale / 100)) \
        $((Y + (client_y + y + h / 2) * scale / 100)) click 1
}
shoot() { import -window root "$work/screenshots/$1.png"; }
geometry_of() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    echo "$X $Y $WIDTH $HEIGHT"
}

# Installing, silently, for the current user.
check "the installer runs silently" timeout 300 "$wine" "$installer" /S
user_dir=$WINEPREFIX/drive_c/users/$(id -un)
# Windows keeps its fonts in C:\Windows\Fonts, where the program finds
# Tahoma and the bitmap "MS Sans Serif". Wine 8 here does not load fonts-wine's
# copies from its data folder, so they go where Windows keeps its own.
cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
# And smooths them with ClearType, as Windows 10 and 11 do unless told not
# to; unsmoothed, Wine draws Tahoma's small sizes from bitmaps that lose
# strokes of Cyrillic letters.
"$wine" reg add 'HKCU\Control Panel\Desktop' /v FontSmoothing /t REG_SZ /d 2 /f >/dev/null 2>&1
"$wine" reg add 'HKCU\Control Panel\Desktop' /v FontSmoothingType /t REG_DWORD /d 2 /f \
    >/dev/null 2>&1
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
check "... and no desktop shortcut unless asked for" \
    test ! -e "$user_dir/Desktop/CMS Tovix.lnk" -a ! -e "$HOME/Desktop/CMS Tovix.lnk"

# The licences: the launcher's own, in Russian, saying that the agreement the
# program shows is the CMS's; and the LGPL of the Qt libraries beside it.
licence_file="$installed/Лицензия программы запуска.txt"
check "the launcher's licence is installed as \"Лицензия программы запуска.txt\"" \
    test -f "$licence_file"
says() { tr -d '\r' < "$licence_file" | tr '\n' ' ' | grep -q "$1"; }
check "... says what it covers and what the program's agreement is" \
    says "относится только к программе запуска.*соглашение самой CMS Tovix"
check "... and holds the MIT licence" says "Permission is hereby granted, free of charge"
check "the LGPL and GPL texts lie beside the Qt libraries" \
    test -f "$installed/LGPL-3.txt" -a -f "$installed/GPL-3.txt"

# The program's icon, as Explorer and the taskbar read it from the .exe:
# every size the shell asks for at 100 to 200 %, and 256 px for large views.
mkdir -p "$work/screenshots/icon"
rm -f "$work/screenshots/icon/"*
wrestool -x -t 14 "$installed/cms-tovix.exe" -o "$run/exe-icon.ico" 2>/dev/null
icotool -l "$run/exe-icon.ico" > "$run/icon-list" 2>/dev/null
icon_images() {
    sed -n 's/.*--width=\([0-9]*\) .*--bit-depth=\([0-9]*\).*/\1x\2/p' "$run/icon-list" |
        sort -n | tr '\n' ' '
}
check "the program's icon holds 16 to 256 px in 32-bit colour, 32 px also in 256 (is $(icon_images))" \
    test "$(icon_images)" = "16x32 20x32 24x32 32x32 32x8 40x32 48x32 64x32 256x32 "
png_256() {
    python3 - "$run/exe-icon.ico" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
for i in range(struct.unpack_from("<H", data, 4)[0]):
    width, _, _, _, _, _, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
    if width == 0:
        sys.exit(0 if data[offset:offset + 8] == b"\x89PNG\r\n\x1a\n" else 1)
sys.exit(1)
PY
}
check "... the 256 px image as PNG" png_256
icotool -x -o "$work/screenshots/icon" "$run/exe-icon.ico" 2>/dev/null
check "... and every image can be read" \
    test "$(find "$work/screenshots/icon" -name '*.png' | wc -l)" = 9

# The zip holds the same program in one folder, "CMS Tovix".
rm -rf "$run/zip"
mkdir -p "$run/zip"
unzip -q "$zip" -d "$run/zip"
check "the zip unpacks into one folder, \"CMS Tovix\"" \
    test "$(unzip -Z1 "$zip" | cut -d/ -f1 | sort -u)" = "CMS Tovix"
unpacked="$run/zip/CMS Tovix"
check "... with the program in it" test -f "$unpacked/cms-tovix.exe"

# The font probe runs beside the unpacked program's Qt. It gets every text of
# every window, and the licence window's width to fit its lines in.
kit_dir=$kit
[ -d "$kit_dir" ] ||
    kit_dir=$(find "$work/build/kit" -mindepth 3 -maxdepth 3 -path '*/bin/qt-cmake' -printf '%h\n' -quit)/..
python3 - "$source" > "$unpacked/texts.tsv" <<'PY'
import glob, sys, xml.etree.ElementTree as ET
for path in sorted(glob.glob(sys.argv[1] + "/*/Unit*.ui")):
    root = ET.parse(path).getroot()
    form = root.find("widget")
    client = form.find(".//widget[@name='clientArea']/property[@name='geometry']/rect/width")
    room = int(client.text) if path.endswith("Unit10.ui") else 100000
    for widget in form.iter("widget"):
        text = widget.find("property[@name='text']/string")
        if text is None or not text.text:
            continue
        height = widget.find("property[@name='fontHeight']/number")
        left = widget.find("property[@name='geometry']/rect/x")
        print(widget.get("name"), height.text if height is not None else "-11",
              left.text if left is not None else "0", room,
              text.text.replace("\r", "").replace("\n", "\\n"), sep="\t")
PY
if ! x86_64-w64-mingw32-g++-posix -std=c++17 -O1 -I"$source" -I"$kit_dir/include" \
    -I"$kit_dir/include/QtCore" -I"$kit_dir/include/QtGui" -I"$kit_dir/include/QtWidgets" \
    "$source/tests/windows/fontprobe.cpp" "$source/forms/DesignFont.cpp" \
    -L"$kit_dir/lib" -lQt6Widgets -lQt6Gui -lQt6Core -Wno-attributes -o "$unpacked/fontprobe.exe" \
    2>"$run/probe-build.log"; then
    cat "$run/probe-build.log"
    check "the font probe builds" false
fi

# The screens probe runs the program's own code beside the unpacked program,
# linked with the library and pictures of the Windows build.
windows_build=$work/build/build
mapfile -t pictures < <(find "$windows_build/CMakeFiles" -path '*/tovix_resources_*' -name '*.obj' |
    sort)
if ! x86_64-w64-mingw32-g++-posix -std=c++17 -O1 -DUNICODE -D_UNICODE -DQT_NO_DEBUG -I"$source" \
    -I"$kit_dir/include" -I"$kit_dir/include/QtCore" -I"$kit_dir/include/QtGui" \
    -I"$kit_dir/include/QtWidgets" "$source/tests/windows/scalesprobe.cpp" "$source/tests/FitFaults.cpp" \
    "${pictures[@]}" "$windows_build/libtovix.a" -L"$kit_dir/lib" -lQt6Widgets -lQt6Gui \
    -lQt6Core -ladvapi32 -luser32 -lshell32 -Wno-attributes -o "$unpacked/scalesprobe.exe" 2>"$run/scales-build.log"; then
    cat "$run/scales-build.log"
    check "the screens probe builds" false
fi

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
# The window's icon as the taskbar and Alt+Tab get it, in the shell's two
# sizes.
icon_sizes() {
    xprop -id "$main" _NET_WM_ICON 2>/dev/null | grep -o 'Icon ([0-9]* x [0-9]*)' | sort -u |
        tr '\n' ' '
}
check "the main window's icon comes in 16 and 32 px (is $(icon_sizes))" \
    test "$(icon_sizes)" = "Icon (16 x 16) Icon (32 x 32) "

# Enter right after the start opens the forum, the focused button.
xdotool key Return
forum_received() { [ "$(cat "$received" 2>/dev/null)" = "http://tovix-cms.ru/forum/" ]; }
check "Enter hands the forum's address to the browser, byte for byte" within 200 forum_received
[ -f "$received" ] && echo "  the browser received: $(cat "$received")"

active_window() { xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | grep -o '0x[0-9a-f]*$'; }
is_active() { [ "$(($(active_window)))" = "$(($1))" ]; }

click_control "$main" sBitBtn16
check "\"Что такое Tovix?\" opens the overview" within 100 has_window '^Что такое Tovix\?$'
overview=$(visible '^Что такое Tovix\?$' | head -1)
sleep 1
shoot overview
[ -n "$overview" ] && wm_check "... and the window manager makes it the active window" \
    within 50 is_active "$overview"

# A second start hands over to the running program, which raises its main
# window over the overview, and ends.
(cd "$installed" && timeout 60 "$wine" ./cms-tovix.exe; echo $? > "$run/second-exit-code") \
    >>"$run/program.log" 2>&1
check "a second start ends with exit code 0" test "$(cat "$run/second-exit-code")" = 0
check "... and leaves one main window" test "$(visible '^CMS Tovix$' | wc -l)" = 1
# Windows grants the activation: the main window is its foreground window,
# and stacked over the overview. Wine 8 does not pass an activation that a
# program asks for on to the window manager, which keeps its own active
# window: noted, not checked.
foreground() { (cd "$run" && "$wine" ./foreground.exe 2>/dev/null | tr -d '\r'); }
foreground_is() { [ "$(foreground)" = "$1" ]; }
check "... and the main window becomes Windows' foreground window (is \"$(foreground)\")" \
    within 50 foreground_is "CMS Tovix"
on_top() {
    [ "$(($(xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | grep -o '0x[0-9a-f]*' |
        tail -1)))" = "$((main))" ]
}
wm_check "... and the window manager stacks it on top" within 50 on_top
echo "  the window manager's active window: $(active_window) (main window: $(printf '0x%x' "$main"))"
sleep 0.5
shoot second-start

# Closing the overview only hides it.
[ -n "$overview" ] && xdotool windowactivate --sync "$overview" 2>/dev/null
xdotool key alt+F4
overview_closed() { ! has_window '^Что такое Tovix\?$'; }
wm_check "Alt+F4 closes the overview" within 100 overview_closed
check "... and leaves the main window open" has_window '^CMS Tovix$'
xdotool windowactivate --sync "$main" 2>/dev/null

# Esc closes a window other than the main one.
click_control "$main" sBitBtn16
if within 100 has_window '^Что такое Tovix\?$'; then
    xdotool windowactivate --sync "$(visible '^Что такое Tovix\?$' | head -1)" 2>/dev/null
    xdotool key Escape
    check "Esc closes the overview" within 100 overview_closed
else
    check "\"Что такое Tovix?\" opens the overview again" false
fi
xdotool windowactivate --sync "$main" 2>/dev/null

# The window menu on a right click on the caption, and Переместить in it
# with the arrow keys: Down selects it, the first item that applies.
eval "$(xdotool getwindowgeometry --shell "$main")"
menu_before=$(geometry_of "$main")
xdotool mousemove $((X + WIDTH / 2)) $((Y + 12)) click 3
sleep 1
shoot window-menu
xdotool key Down Return
sleep 0.3
xdotool key Right Right Down Return
moved_by_16_8() {
    read -r x0 y0 _ <<<"$menu_before"
    read -r x1 y1 _ <<<"$(geometry_of "$main")"
    [ $((x1 - x0)) = 16 ] && [ $((y1 - y0)) = 8 ]
}
wm_check "the caption's window menu moves the main window by the arrow keys" within 50 moved_by_16_8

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
    wm_check "... owned by the main window" test "$((owner))" = "$main"
    wm_check "... which the window manager keeps it over" within 50 is_active "$box"
    xdotool windowactivate --sync "$box" 2>/dev/null
    xdotool key Return
    box_closed() { ! box_open; }
    check "... and Enter closes it" within 100 box_closed
fi

# Closing the main window ends the program.
xdotool windowactivate --sync "$main" 2>/dev/null
xdotool key alt+F4
exited() { [ -s "$run/exit-code" ]; }
wm_check "Alt+F4 on the main window ends the program" within 200 exited
check "... with exit code 0" test "$(cat "$run/exit-code" 2>/dev/null)" = 0

# At 100, 150 and 200 %, scale steps Windows offers: the windows grow in
# proportion, their pictures come from the renderings made at build time,
# and their texts are drawn in a scalable face. A program reads the setting
# when it starts.
for dpi in 96 144 192; do
    percent=$((dpi * 100 / 96))
    "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
        >/dev/null 2>&1

    # Which face the design font resolves to: the probe asks Qt's font
    # database, in this prefix at this DPI, through the program's own code.
    rm -f "$unpacked/report.txt"
    (cd "$unpacked" && timeout 120 "$wine" ./fontprobe.exe texts.tsv report.txt) \
        >>"$run/probe.log" 2>&1
    tr -d '\r' < "$unpacked/report.txt" > "$run/fonts-$dpi.txt" 2>/dev/null
    sed "s/^/  $percent %: /" "$run/fonts-$dpi.txt"
    faces=$(grep '^face ' "$run/fonts-$dpi.txt" | cut -d' ' -f2- | sed 's/ px=[0-9]*//' | sort -u)
    check "at $percent % the design font is Tahoma, smoothly scalable, with Cyrillic" \
        test "$faces" = "Tahoma smooth=1 bitmap=0 cyrillic=1"
    check "... it has every character of the windows' texts" \
        test -z "$(grep '^missing ' "$run/fonts-$dpi.txt")"
    check "... and draws every stem of И, Н, П, Ц, Ш and Щ" \
        test -z "$(grep '^broken ' "$run/fonts-$dpi.txt")"

    rm -f "$run/exit-code"
    (cd "$installed" && "$wine" ./cms-tovix.exe; echo $? > "$run/exit-code") \
        >>"$run/program.log" 2>&1 &
    pids+=($!)
    if ! within 600 has_window '^CMS Tovix$'; then
        check "the main window appears at $percent % (exit code $(cat "$run/exit-code" 2>/dev/null))" false
        continue
    fi
    main=$(visible '^CMS Tovix$' | head -1)
    eval "$(xdotool getwindowgeometry --shell "$main")"
    scaled_width=$(((main_width * percent + 50) / 100))
    scaled_height=$(((main_height * percent + 50) / 100))
    check "at $percent % the main window is ${scaled_width}x$scaled_height (is ${WIDTH}x$HEIGHT)" \
        test "$WIDTH" = "$scaled_width" -a "$HEIGHT" = "$scaled_height"
    sleep 1
    shoot "main-window-$percent"
    click_control "$main" sBitBtn17 "$percent"
    if within 100 has_window '^ЛИЦЕНЗИОННОЕ СОГЛАШЕНИЕ$'; then
        licence=$(visible '^ЛИЦЕНЗИОННОЕ СОГЛАШЕНИЕ$' | head -1)
        sleep 1
        import -window "$licence" "$work/screenshots/licence-$percent.png"
        # A line wider than the window runs into its right edge: the last
        # pixels of the client area hold text instead of the background.
        read -r width height < <(identify -format '%w %h' "$work/screenshots/licence-$percent.png")
        border=$((4 * percent / 100)) caption=$((26 * percent / 100)) strip=$((6 * percent / 100))
        edge=$(/usr/bin/convert "$work/screenshots/licence-$percent.png" \
            -crop "${strip}x$((height - caption - 2 * border))+$((width - border - strip))+$caption" \
            -colorspace Gray -format '%[fx:round(100*minima)]' info:)
        check "... no line of the licence window reaches its right edge (darkest there: $edge %)" \
            test "$edge" -gt 60
        xdotool windowactivate --sync "$licence" 2>/dev/null
        xdotool key alt+F4
        licence_closed() { ! has_window '^ЛИЦЕНЗИОННОЕ СОГЛАШЕНИЕ$'; }
        wm_check "... Alt+F4 closes the licence window" within 100 licence_closed
    else
        check "\"ЛИЦЕНЗИОННОЕ СОГЛАШЕНИЕ\" opens the licence window at $percent %" false
    fi
    xdotool windowactivate --sync "$main" 2>/dev/null
    xdotool key alt+F4
    check "... and the program closes with exit code 0" within 200 exited
done
"$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1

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

# The installer as a person sees it, at 200 %: its pictures drawn at that
# scale, and the last page's boxes. Enter takes the default button.
"$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f >/dev/null 2>&1
"$wine" "$installer" >>"$run/installer.log" 2>&1 &
pids+=($!)
installer_window() { xdotool search --onlyvisible --name 'CMS Tovix' 2>/dev/null | head -1; }
has_installer() { [ -n "$(installer_window)" ]; }
if within 600 has_installer; then
    sleep 2
    page=$(installer_window)
    import -window "$page" "$work/screenshots/installer-welcome-200.png"
    xdotool windowactivate --sync "$page" 2>/dev/null
    xdotool key Return
    sleep 2
    import -window "$page" "$work/screenshots/installer-folder-200.png"
    xdotool key Return
    installed_again() { test -f "$installed/Uninstall.exe"; }
    check "the installer's pages install the program" within 600 installed_again
    sleep 3
    import -window "$page" "$work/screenshots/installer-finish-200.png"
    # The desktop box, below "Запустить CMS Tovix", starts unticked: its
    # inside is as light as the page.
    desktop_box=$(/usr/bin/convert "$work/screenshots/installer-finish-200.png" \
        -crop 12x12+366+353 -colorspace Gray -format '%[fx:round(100*minima)]' info:)
    check "... the last page's \"Создать ярлык на рабочем столе\" starts unticked" \
        test "$desktop_box" -gt 80
    # The focus is on "Запустить CMS Tovix": untick it, tick the desktop box
    # below it, and finish.
    xdotool key space Tab space
    sleep 1
    import -window "$page" "$work/screenshots/installer-finish-ticked-200.png"
    xdotool key Return
    desktop_shortcut() {
        test -f "$user_dir/Desktop/CMS Tovix.lnk" || test -f "$HOME/Desktop/CMS Tovix.lnk"
    }
    check "... and ticked, it puts \"CMS Tovix\" on the desktop" within 100 desktop_shortcut
    installer_closed() { ! has_installer; }
    check "... and \"Готово\" closes the installer" within 100 installer_closed
    check "the uninstaller runs silently again" timeout 300 "$wine" "$installed/Uninstall.exe" /S
    removed_again() { all_gone && ! desktop_shortcut; }
    check "... and removes the program, its folder and the desktop shortcut" within 300 removed_again
    left | sed 's/^/  left behind: /'
else
    check "the installer's first page appears" false
fi
"$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1

# The screens people have: 1920 × 1080 at 150 %, 1366 × 768 at 100 and 125 %,
# each a server of its own. The probe shows the ten windows one after
# another and checks them as the program sees them; each is also looked at
# from outside, as the screen shows it: whole in the work area, in device
# pixels; its frame edge alike on all four sides; and the licence's lines
# clear of the right edge of its view.
# A pattern for a window's exact title.
exact_title() { printf '^%s$' "$(printf '%s' "$1" | sed 's/[][\.*^$?+(){}|]/\\&/g')"; }
# Prints the window's frame edges "left top right bottom", each as the
# widths of its outline and of the tone inside it, from the middle of each
# edge inwards; then, in percent, the darkest pixel of the last $3 device
# pixel columns of the view "x y width height" ($2).
look_at() {
    python3 - "$1" "$2" "$3" <<'PY'
import subprocess, sys
data = subprocess.run(["/usr/bin/convert", sys.argv[1], "-depth", "8", "ppm:-"],
                      check=True, capture_output=True).stdout
header = data.split(b"\n", 3)
width, height = map(int, header[1].split())
pixels = header[3]
def pixel(x, y):
    i = 3 * (y * width + x)
    return pixels[i], pixels[i + 1], pixels[i + 2]
def runs(x, y, dx, dy):
    found = []
    while 0 <= x < width and 0 <= y < height and len(found) < 2:
        tone, run = pixel(x, y), 0
        while (0 <= x < width and 0 <= y < height and
               sum(abs(a - b) for a, b in zip(pixel(x, y), tone)) <= 12):
            run, x, y = run + 1, x + dx, y + dy
        found.append(str(run))
    return ",".join(found)
print(runs(0, height // 2, 1, 0), runs(width // 3, 0, 0, 1),
      runs(width - 1, height // 2, -1, 0), runs(width // 3, height - 1, 0, -1))
x, y, w, h = map(int, sys.argv[2].split())
strip = int(sys.argv[3])
darkest = min(sum(pixel(i, j)) / 3 for i in range(x + w - strip, x + w)
              for j in range(y, min(y + h, height)))
print(round(100 * darkest / 255))
PY
}
probe_turn() { [ -f "$run/scales/shown.txt" ] || [ -f "$run/scales-exit-code" ]; }
screen_pids=("${pids[0]}" "$window_manager")
screen_size=
for screen in "1920x1080 144" "1366x768 96" "1366x768 120"; do
    read -r size dpi <<<"$screen"
    percent=$((dpi * 100 / 96))
    if [ "$size" != "$screen_size" ]; then
        # Wine's processes keep the server they started on: they end with it.
        "${wine%64}server" -k 2>/dev/null
        "${wine%64}server" -w 2>/dev/null
        kill "${screen_pids[@]}" 2>/dev/null
        wait "${screen_pids[@]}" 2>/dev/null
        # Openbox's themes are in the system's data folders.
        XDG_DATA_DIRS=$desktop_data_dirs start_virtual_screen 170 "$run" "$size"
        screen_pids=("${pids[-2]}" "${pids[-1]}")
        window_manager=${pids[-1]}
        screen_size=$size
    fi
    "$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
        >/dev/null 2>&1
    # The work area, as the window manager gives it once it has taken over.
    work_area() {
        xprop -root _NET_WORKAREA 2>/dev/null | grep -o '= [0-9]*, [0-9]*, [0-9]*, [0-9]*' |
            head -1 | tr -d '=,'
    }
    has_work_area() { [ -n "$(work_area)" ]; }
    within 100 has_work_area
    read -r area_x area_y area_width area_height < <(work_area)
    check "$size: openbox gives the work area (${area_width:=0}x${area_height:=0} at ${area_x:=0},${area_y:=0})" \
        test "$area_width" -gt 0
    shots=$work/screenshots/$size-$percent
    rm -rf "$shots" "$run/scales" "$run/scales-exit-code"
    mkdir -p "$shots" "$run/scales"
    (cd "$unpacked" && timeout 600 "$wine" ./scalesprobe.exe "Z:$run/scales"
        echo $? > "$run/scales-exit-code") >"$run/scales-$size.log" 2>&1 &
    pids+=($!)
    shown=0
    while within 1200 probe_turn && [ -f "$run/scales/shown.txt" ]; do
        IFS=$'\t' read -r number title view part < <(tr -d '\r' < "$run/scales/shown.txt")
        # Each window once from its start, and once more scrolled to its end
        # if it scrolls.
        [ "$part" = start ] && shown=$((shown + 1))
        picture=Form$number
        [ "$part" = end ] && picture+=-end
        where="$size at $percent %: Form$number ($title, $part)"
        id=$(visible "$(exact_title "$title")" | head -1)
        if [ -z "$id" ]; then
            check "$where is on the screen" false
            rm -f "$run/scales/shown.txt"
            continue
        fi
        eval "$(xwininfo -id "$id" | sed -n 's/^ *Absolute upper-left X: *\(-*[0-9]*\)$/x=\1/p
            s/^ *Absolute upper-left Y: *\(-*[0-9]*\)$/y=\1/p
            s/^ *Width: *\([0-9]*\)$/w=\1/p; s/^ *Height: *\([0-9]*\)$/h=\1/p')"
        wm_check "$where is whole in the work area (${w}x$h at $x,$y in ${area_width}x$area_height)" \
            test "$x" -ge "$area_x" -a "$y" -ge "$area_y" \
            -a $((x + w)) -le $((area_x + area_width)) -a $((y + h)) -le $((area_y + area_height))
        import -window root "$shots/screen-$picture.png"
        import -window "$id" "$shots/$picture.png"
        {
            read -r left top right bottom
            read -r margin
        } < <(look_at "$shots/$picture.png" "$view" $((6 * percent / 100)))
        check "... its frame edge is alike on all four sides (left $left top $top right $right bottom $bottom)" \
            test -n "$left" -a "${left%,*}" = "${left#*,}" -a "$left" = "$top" \
            -a "$left" = "$right" -a "$left" = "$bottom"
        if [ "$number" = 10 ]; then
            check "... no line of the licence reaches the right edge of its view (darkest there: $margin %)" \
                test "${margin:-0}" -gt 60
        fi
        rm -f "$run/scales/shown.txt"
    done
    tr -d '\r' < "$run/scales/report.txt" 2>/dev/null | sed "s/^\(PASS\|FAIL\): /&$size at $percent %: /"
    check "$size at $percent %: the probe showed all ten windows and ended with 0 (showed $shown, exit code $(cat "$run/scales-exit-code" 2>/dev/null))" \
        test "$shown" = 10 -a "$(cat "$run/scales-exit-code" 2>/dev/null)" = 0
    check "... and found every one fitted" \
        test -s "$run/scales/report.txt" -a -z "$(grep '^FAIL' "$run/scales/report.txt")"
done
"$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1

echo "screenshots: $work/screenshots"
[ "$failures" -eq 0 ]
