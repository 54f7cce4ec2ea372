#!/usr/bin/env bash
# The real window on an X server of its own (Xvfb, 1920x1080) with openbox framing it
# as a desktop's window manager does: its title and icon, and its place, size, full
# screen and maximised state kept from one run to the next; a settings file of nonsense
# still opens a window on the screen. Each run is quit as a desktop would end it
# (SIGTERM, which SDL turns into the same quit as the window's close button).
#   tests/app/window_under_xvfb.sh path/to/roomy
# Exits 77 (skipped) when a tool is missing, or fails then where ROOMY_REQUIRE_GL is set (CI).
set -euo pipefail
roomy=$(realpath "$1")

missing=()
for tool in Xvfb openbox xdotool xprop xwininfo; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
if ((${#missing[@]})); then
    echo "missing ${missing[*]} (scripts/setup.sh installs them)"
    [[ -n ${ROOMY_REQUIRE_GL:-} && ${ROOMY_REQUIRE_GL} != 0 ]] && exit 1
    exit 77
fi

tmp=$(mktemp -d)
pids=()
game=""
cleanup() {
    [[ -z $game ]] || kill "$game" 2>/dev/null || true
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    [[ -f $tmp/log ]] && tail -n 20 "$tmp/log"
    exit 1
}
# Polls COMMAND... for up to ten seconds.
wait_for() {
    for _ in $(seq 50); do
        "$@" && return 0
        sleep 0.2
    done
    return 1
}

# A free display number of Xvfb's own choosing: tests run side by side.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
pids+=($!)
wait_for test -s "$tmp/display" || fail "Xvfb did not start: $(cat "$tmp/xvfb.log")"
export DISPLAY=":$(head -n 1 "$tmp/display")"
# The number is known before the server need take a client: openbox waits until it answers.
wait_for sh -c 'xprop -root >/dev/null 2>&1' || fail "Xvfb on $DISPLAY does not answer: $(cat "$tmp/xvfb.log")"
# Its own home, so no one's openbox settings change what the test sees.
HOME=$tmp XDG_CONFIG_HOME=$tmp/config XDG_CACHE_HOME=$tmp/cache openbox --sm-disable >"$tmp/openbox.log" 2>&1 &
pids+=($!)
wait_for sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
    fail "openbox did not start on $DISPLAY: $(cat "$tmp/openbox.log")"

export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
data=$tmp/data
settings=$data/player-settings.json
mkdir -p "$data"

# "X Y WIDTH HEIGHT" of the window's inside, on the screen.
geometry() {
    xwininfo -id "$wid" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
        /^ *Width:/ {w=$2} /^ *Height:/ {h=$2} END {print x, y, w, h}'
}
# True once the window shows GEOMETRY (or, with no argument, keeps one geometry for a moment).
settled_at() {
    local now
    now=$(geometry)
    if [[ $# -gt 0 ]]; then
        [[ $now == "$1" ]]
    else
        sleep 0.3
        [[ $now == "$(geometry)" ]]
    fi
}
full_screen() { xprop -id "$wid" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN; }
maximized() { xprop -id "$wid" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_HORZ; }
framed() { xprop -id "$wid" _NET_FRAME_EXTENTS | grep -q =; }
# The settings file holds KEY: VALUE.
saved() { grep -q "\"$1\": $2\(,\|$\)" "$settings" 2>/dev/null; }

start() {
    "$roomy" --data-dir "$data" "$@" >"$tmp/log" 2>&1 &
    game=$!
    wid=$(timeout 60 xdotool search --sync --onlyvisible --name '^Roomy$' | head -n 1) || fail "no window opened"
    wait_for framed || fail "openbox did not frame the window"
    wait_for settled_at || fail "the window did not come to rest"
}
quit() {
    kill -TERM "$game"
    local status=0
    wait "$game" || status=$?
    game=""
    [[ $status -eq 0 ]] || fail "the game ended with status $status"
}
expect_eq() { [[ $1 == "$2" ]] || fail "$3: expected \"$2\", got \"$1\""; }

# Borders: the frame's left and top, which the window's inside sits behind.
start
read -r left _ top _ < <(xprop -id "$wid" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
expect_eq "$(xprop -id "$wid" WM_NAME)" 'WM_NAME(STRING) = "Roomy"' "title"
# The icon is content/icons/window.png: its width, its height, then ARGB pixels row by row,
# of which the middle one (64, 64) is the sofa's blue (61, 82, 130).
icon=$(xprop -id "$wid" -notype 32c _NET_WM_ICON | sed 's/^_NET_WM_ICON *= *//; s/ //g')
expect_eq "$(cut -d, -f1,2 <<<"$icon")" "128,128" "icon size"
expect_eq "$(printf '%x' "$(cut -d, -f$((3 + 64 * 128 + 64)) <<<"$icon")")" "ff3d5282" "icon's middle pixel"
# No settings yet: 1280x720, its frame centred on the screen.
expect_eq "$(geometry)" "$((320 + left)) $((180 + top)) 1280 720" "first window"

# Moved and resized, it is recorded while the game runs, not only when it ends.
xdotool windowmove "$wid" 200 150 windowsize "$wid" 1500 800
wait_for saved windowX 200 || fail "the move was not recorded: $(cat "$settings")"
wait_for saved windowWidth 1500 || fail "the new size was not recorded: $(cat "$settings")"
placed=$(geometry)
expect_eq "$placed" "$((200 + left)) $((150 + top)) 1500 800" "moved window"
quit
start
expect_eq "$(geometry)" "$placed" "window after a restart"

# Full screen is kept too, and leaving it returns to the window's own place.
xdotool key --window "$wid" F11
wait_for full_screen || fail "F11 did not make the window full screen"
wait_for settled_at "0 0 1920 1080" || fail "full screen covers $(geometry)"
quit
start
full_screen || fail "the window did not come back full screen"
expect_eq "$(geometry)" "0 0 1920 1080" "full screen after a restart"
xdotool key --window "$wid" F11
wait_for settled_at "$placed" || fail "leaving full screen went to $(geometry), not $placed"
quit

# Maximised (a double click on openbox's title bar) is kept too, around the window's own place.
title_bar_double_click() {
    local x y
    read -r x y _ < <(geometry)
    xdotool mousemove $((x + 100)) $((y - top / 2)) click --repeat 2 --delay 80 1
}
start
title_bar_double_click
wait_for maximized || fail "the title bar's double click did not maximise the window"
wait_for saved windowMaximized true || fail "maximised was not recorded: $(cat "$settings")"
quit
start
maximized || fail "the window did not come back maximised"
title_bar_double_click
wait_for settled_at "$placed" || fail "leaving maximised went to $(geometry), not $placed"
quit

# --size wins over the remembered size, in the remembered place.
start --size 1100x650
expect_eq "$(geometry)" "$((200 + left)) $((150 + top)) 1100 650" "window with --size"
quit

# Nonsense: a place off the screen and a size no display has are centred and fitted.
cat >"$settings" <<'EOF'
{"version": 1, "settings": {"windowX": 50000, "windowY": -7, "windowWidth": 1e30, "windowHeight": "tall",
 "windowDisplay": 7, "fullScreen": "yes"}}
EOF
start
read -r x y w h < <(geometry)
full_screen && fail "\"yes\" made the window full screen"
expect_eq "$w $h" "1920 720" "window from nonsense settings"
((x >= 0 && x < 1920 && y >= 0 && y + h <= 1080)) || fail "window from nonsense settings is at $x $y"
quit
saved windowWidth 1920 || fail "the fitted size was not recorded: $(cat "$settings")"

echo "window under Xvfb: title, icon, place, size, full screen and maximised kept; nonsense settings fitted"
