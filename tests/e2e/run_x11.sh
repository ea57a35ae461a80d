#!/usr/bin/env bash
# The real launcher on a real X server (Xvfb with openbox), driven with
# xdotool as a person would, handing addresses to the real xdg-open, whose
# generic path calls a stub browser that writes down what it receives.
# Keeps a screenshot of every window in <work>/screenshots. Then runs the
# windows test program at fractional and double scales on a larger screen.
#   run_x11.sh <cms-tovix> <work dir> <tst_x11scales>
set -uo pipefail
launcher=$1
scales_test=$3
mkdir -p "$2"
work=$(cd "$2" && pwd)
for tool in Xvfb openbox xdotool xprop xdpyinfo xdg-open import; do
    if ! command -v $tool >/dev/null; then
        echo "SKIP: $tool is not installed (scripts/setup.sh adds it)"
        exit 77
    fi
done
rm -rf "$work"
mkdir -p "$work/empty" "$work/runtime" "$work/screenshots" "$work/nobin"
chmod 700 "$work/runtime"
received=$work/received
cat > "$work/browser" <<STUB
#!/bin/sh
printf '%s\n' "\$1" >> "$received"
STUB
chmod +x "$work/browser"

pids=()
trap 'kill "${pids[@]}" 2>/dev/null; wait 2>/dev/null' EXIT
# shellcheck source=../../scripts/virtual-screen.sh
. "$(dirname "$0")/../../scripts/virtual-screen.sh"
start_virtual_screen 150 "$work"

# xdg-open's generic path: no desktop, no associations, $BROWSER.
unset XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION \
    GNOME_DESKTOP_SESSION_ID WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_DATA_HOME=$work/empty XDG_DATA_DIRS=$work/empty XDG_CONFIG_HOME=$work/empty
export XDG_RUNTIME_DIR=$work/runtime XDG_CACHE_HOME=$work/cache BROWSER=$work/browser

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
pass() { echo "PASS: $*"; }

# Only holders of the screen's cookie may connect to it.
if XAUTHORITY=$work/empty/no-cookie xprop -root >/dev/null 2>&1; then
    fail "the test screen lets in a client without its cookie"
elif xprop -root >/dev/null 2>&1; then pass "the test screen lets in its cookie's holders only"
else fail "the test screen refuses its own cookie"; fi

window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
wait_window() {
    for _ in $(seq 100); do
        local id
        id=$(window "$1")
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}
wait_gone_id() {
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name '.' 2>/dev/null | grep -qx "$1" || return 0
        sleep 0.1
    done
    return 1
}
wait_gone() {
    for _ in $(seq 50); do [ -z "$(window "$1")" ] && return 0; sleep 0.1; done
    return 1
}
# Moves to and clicks a point of a window's client area, in its own pixels.
click_in() {
    local id=$1 x=$2 y=$3
    eval "$(xdotool getwindowgeometry --shell "$id")"
    xdotool mousemove $((X + 4 + x)) $((Y + 26 + y)) click 1
}
wait_received() {
    for _ in $(seq 100); do
        [ -f "$received" ] && [ "$(wc -l < "$received")" -ge "$1" ] && return 0
        sleep 0.1
    done
    return 1
}
# Checks that the browser received exactly the given addresses, in order.
expect_received() {
    local what=$1
    shift
    wait_received $#
    sleep 0.3 # nothing more may arrive
    local expected actual
    expected=$(printf '%s\n' "$@")
    actual=$(cat "$received" 2>/dev/null)
    if [ "$expected" == "$actual" ]; then pass "$what"; else
        fail "$what: expected [$expected] received [$actual]"
    fi
    rm -f "$received"
}

main_pid=
launch_env=()
start() {
    env "${launch_env[@]}" "$launcher" >"$work/stderr" 2>&1 &
    main_pid=$!
    pids+=($main_pid)
    main=$(wait_window '^CMS Tovix$') || { fail "the main window did not appear"; return 1; }
    sleep 0.3
}
stop() {
    kill "$main_pid" 2>/dev/null
    wait "$main_pid" 2>/dev/null
    wait_gone '^CMS Tovix$'
}

# Keyboard, right after start.
start && {
    xdotool key --window "$main" Return
    expect_received "Enter right after start opens the forum" "http://tovix-cms.ru/forum/"
    xdotool key --window "$main" Escape
    expect_received "Esc opens the chat" "http://tovix-cms.ru/chat/"
    stop
}
start && {
    xdotool key --window "$main" Tab Return
    expect_received "Tab, then Enter opens the photos" "http://tovix-cms.ru/foto/"
    stop
}

# Drags keep their grip: the point under the pointer at the press stays
# under it, so after a drag of (50, 30) the caption has moved the window, and
# each border its own edge, by exactly that, in logical pixels.
drag_from() { # native x, y, scale
    local x=$1 y=$2 scale=$3
    xdotool mousemove "$x" "$y" mousedown 1
    for step in 1 2 3 4 5; do
        sleep 0.05
        xdotool mousemove $((x + step * 10 * scale)) $((y + step * 6 * scale))
    done
    sleep 0.1
    xdotool mouseup 1
    sleep 0.4
}
for scale in 1 2; do
    launch_env=(QT_SCALE_FACTOR=$scale)
    start || continue
    for grip in caption left right top bottom; do
        xdotool windowsize "$main" $((300 * scale)) $((200 * scale))
        xdotool windowmove "$main" $((100 * scale)) $((100 * scale))
        sleep 0.4
        eval "$(xdotool getwindowgeometry --shell "$main")"
        x0=$X y0=$Y w0=$WIDTH h0=$HEIGHT
        case $grip in
        caption) drag_from $((X + 100 * scale)) $((Y + 12 * scale)) "$scale"; want="50 30 0 0" ;;
        left) drag_from $((X + 2 * scale)) $((Y + 100 * scale)) "$scale"; want="50 0 -50 0" ;;
        right) drag_from $((X + WIDTH - 2 * scale)) $((Y + 100 * scale)) "$scale"; want="0 0 50 0" ;;
        top) drag_from $((X + 150 * scale)) $((Y + 2 * scale)) "$scale"; want="0 30 0 -30" ;;
        bottom) drag_from $((X + 150 * scale)) $((Y + HEIGHT - 2 * scale)) "$scale"; want="0 0 0 30" ;;
        esac
        eval "$(xdotool getwindowgeometry --shell "$main")"
        got="$(((X - x0) / scale)) $(((Y - y0) / scale)) $(((WIDTH - w0) / scale)) $(((HEIGHT - h0) / scale))"
        exact=$(((X - x0) % scale + (Y - y0) % scale + (WIDTH - w0) % scale + (HEIGHT - h0) % scale))
        [ "$got" == "$want" ] && [ $exact == 0 ] &&
            pass "scale $scale: a (50, 30) drag of the $grip changes x y width height by $want" ||
            fail "scale $scale: a (50, 30) drag of the $grip changed x y width height by" \
                "$((X - x0)) $((Y - y0)) $((WIDTH - w0)) $((HEIGHT - h0)) device pixels, not $want logical"
    done
    stop
done
launch_env=()

# The mouse, and the windows.
start && {
    click_in "$main" 70 212
    expect_received "a click on Форум" "http://tovix-cms.ru/forum/"
    click_in "$main" 212 72
    expect_received "a click on the banner" "http://tovix-cms.ru"
    click_in "$main" 500 220
    expect_received "a click on a download button" \
        "http://download.tovix-cms.ru/givecms.php?version=1.1Beta.rar"

    title=$(xprop -id "$main" _NET_WM_NAME)
    [ "$title" == '_NET_WM_NAME(UTF8_STRING) = "CMS Tovix"' ] && pass "title of the main window" ||
        fail "title of the main window: $title"
    import -window root "$work/screenshots/Form1.png"

    # A plain click on the caption does not leave the window on the pointer.
    eval "$(xdotool getwindowgeometry --shell "$main")"
    before="$X,$Y"
    xdotool mousemove $((X + 200)) $((Y + 12)) click 1
    sleep 0.2
    xdotool mousemove $((X + 400)) $((Y + 300))
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$main")"
    [ "$X,$Y" == "$before" ] && pass "a click on the caption moves nothing" ||
        fail "a click on the caption left the window moving: $before to $X,$Y"

    # Dragging the caption moves the window with the pointer.
    xdotool mousemove $((X + 200)) $((Y + 12)) mousedown 1
    for step in 1 2 3 4 5 6; do
        xdotool mousemove $((X + 200 + 10 * step)) $((Y + 12 + 5 * step))
        sleep 0.05
    done
    xdotool mouseup 1
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$main")"
    IFS=, read -r bx by <<< "$before"
    dx=$((X - bx)) dy=$((Y - by))
    [ $dx == 60 ] && [ $dy == 30 ] &&
        pass "dragging the caption moves the window by $dx,$dy" ||
        fail "dragging the caption by 60,30 moved the window from $before to $X,$Y"

    # Every window, shown by its button, with its exact title.
    shoot() { # name caption
        local id
        id=$(wait_window "^$2\$") || { fail "$2 did not appear"; return; }
        sleep 0.4
        local title
        title=$(xprop -id "$id" _NET_WM_NAME | sed 's/^[^"]*"//; s/"$//')
        [ "$title" == "${2//\\/}" ] || fail "title of $1: $title"
        import -window root "$work/screenshots/$1.png"
        echo "$id"
    }
    click_in "$main" 150 260
    form2=$(shoot Form2 'Наша кнопка')
    click_in "$main" 200 320
    form3=$(shoot Form3 'Что такое Tovix\?')
    n=4
    for spot in "20 735 Безопасность" "170 735 Скорость" "310 735 Управление" \
        "20 760 Высокие технологии" "170 760 Темизация" "310 760 Поисковая оптимизация"; do
        read -r x y caption <<< "$spot"
        click_in "$form3" "$x" "$y"
        shoot Form$n "$caption" >/dev/null
        n=$((n + 1))
    done
    xdotool windowactivate --sync "$main" 2>/dev/null
    sleep 0.3
    click_in "$main" 200 360
    shoot Form10 'ЛИЦЕНЗИОННОЕ СОГЛАШЕНИЕ' >/dev/null
    xdotool windowactivate --sync "$main" 2>/dev/null
    sleep 0.3
    click_in "$main" 500 400
    # The message box has the main window's title; it is the other window of
    # that name. Found by name, not as the active window: the window manager's
    # answer to that can fail on a loaded machine, and a box left open would
    # block every click after it.
    box=""
    for _ in $(seq 100); do
        box=$(xdotool search --onlyvisible --name '^CMS Tovix$' 2>/dev/null | grep -vx "$main" | head -1)
        [ -n "$box" ] && break
        sleep 0.1
    done
    if [ -n "$box" ]; then
        sleep 0.2
        import -window root "$work/screenshots/MessageBox.png"
        # Pressed and released through the server's own keyboard: a release
        # sent to a box that closed on the press would fail and leave Enter
        # held down.
        xdotool windowactivate --sync "$box" 2>/dev/null
        xdotool key Return
        wait_gone_id "$box" || fail "the message box did not close on Enter"
    else
        fail "the message box did not appear"
    fi

    # The caption's close button hides a secondary window; the launcher runs on.
    eval "$(xdotool getwindowgeometry --shell "$form2")"
    xdotool windowactivate --sync "$form2" 2>/dev/null
    xdotool mousemove $((X + WIDTH - 4 - 12)) $((Y + 4 + 11)) click 1
    if wait_gone '^Наша кнопка$' && kill -0 "$main_pid" 2>/dev/null; then
        pass "the caption's close button hides a secondary window"
    else
        fail "the caption's close button did not hide Наша кнопка"
    fi

    # Closing the main window with others open ends the program with 0.
    eval "$(xdotool getwindowgeometry --shell "$main")"
    xdotool windowactivate --sync "$main" 2>/dev/null
    xdotool mousemove $((X + WIDTH - 4 - 12)) $((Y + 4 + 11)) click 1
    status=timeout
    for _ in $(seq 100); do
        if ! kill -0 "$main_pid" 2>/dev/null; then
            wait "$main_pid"
            status=$?
            break
        fi
        sleep 0.1
    done
    [ "$status" == 0 ] && pass "closing the main window ends the program with 0" ||
        fail "closing the main window: exit status $status"
}

# No opener at all: nothing of the launcher's own, a line at most per click.
launch_env=(-u BROWSER PATH="$work/nobin")
start && {
    windows_before=$(xdotool search --onlyvisible --name '.' | wc -l)
    click_in "$main" 70 212
    click_in "$main" 70 284
    sleep 1
    windows_after=$(xdotool search --onlyvisible --name '.' | wc -l)
    lines=$(wc -l < "$work/stderr")
    [ "$windows_before" == "$windows_after" ] && pass "no opener: nothing shown" ||
        fail "no opener: windows went from $windows_before to $windows_after"
    [ "$lines" -le 2 ] && pass "no opener: $lines lines on stderr for 2 clicks" ||
        fail "no opener: $lines lines on stderr for 2 clicks: $(cat "$work/stderr")"
    # The last click left the focus on Новости (tab order 2); ten steps back
    # through the tab order, past the three pictures and two links after the
    # buttons, reach Что такое Tovix? (35 of 0 to 37).
    xdotool key --window "$main" shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab \
        shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab Return
    wait_window '^Что такое Tovix\?$' >/dev/null && pass "no opener: the launcher still answers" ||
        fail "no opener: Enter on Что такое Tovix? did not open the overview"
    stop
}

# At every scale, on a screen large enough for every window's design: each
# window at its designed size shows no scroll bar, has all its text inside
# the client area and a frame edge of one width all round.
kill "${pids[@]}" 2>/dev/null
wait 2>/dev/null
pids=()
start_virtual_screen 150 "$work" 2880x1800
# The program itself: its main window (585 x 497) gets all its device pixels.
launch_env=(QT_SCALE_FACTOR=1.5)
start && {
    eval "$(xdotool getwindowgeometry --shell "$main")"
    [ "${WIDTH}x$HEIGHT" == 878x746 ] && pass "scale 1.5: the main window is 878 x 746 device pixels" ||
        fail "scale 1.5: the main window is ${WIDTH}x$HEIGHT device pixels, not 878x746"
    stop
}
# Below 1 Qt leaves most of a window unpainted: the program takes scale 1
# instead and says so in one line.
launch_env=(QT_SCALE_FACTOR=0.5)
start && {
    eval "$(xdotool getwindowgeometry --shell "$main")"
    [ "${WIDTH}x$HEIGHT" == 585x497 ] && pass "scale 0.5: the main window is drawn at scale 1" ||
        fail "scale 0.5: the main window is ${WIDTH}x$HEIGHT device pixels, not 585x497"
    said=$(grep -c 'QT_SCALE_FACTOR=0\.5 .*QT_SCALE_FACTOR=1$' "$work/stderr")
    [ "$said" -eq 1 ] && pass "scale 0.5: one line says scale 1 is taken" ||
        fail "scale 0.5: stderr does not say once that scale 1 is taken: $(cat "$work/stderr")"
    stop
}
launch_env=()
run_scales() { # scale, what it shows
    local scale=$1 screen
    screen=$(xdpyinfo 2>/dev/null | awk '/dimensions:/ { print $2 }')
    if QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale SCREENSHOTS=$work/screenshots \
        "$scales_test" >"$work/scales-$screen-$scale.txt" 2>&1; then
        pass "$screen at $scale: $2"
    else
        fail "$screen at $scale: $(grep -E '^(FAIL|   Loc)' "$work/scales-$screen-$scale.txt" | head -20)"
    fi
}
for scale in 1 1.25 1.5 1.75 2; do
    run_scales $scale "every window at its designed size, whole and evenly framed"
done

# The screens people have, too small for some windows at some scales: every
# window fits in device pixels, scroll bars beside the controls, text wrapped
# rather than scrolled sideways, the frame even.
for screen in "1920x1080 1.5 2" "1366x768 1 1.25" "1920x1200 1.75 2"; do
    read -r size scales <<<"$screen"
    kill "${pids[@]}" 2>/dev/null
    wait 2>/dev/null
    pids=()
    start_virtual_screen 150 "$work" "$size"
    for scale in $scales; do
        run_scales "$scale" "every window whole on the screen, nothing under a scroll bar"
    done
done

echo "screenshots: $work/screenshots"
[ $failures -eq 0 ]
