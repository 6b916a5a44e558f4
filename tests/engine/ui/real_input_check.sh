#!/usr/bin/env bash
# Drives the gallery scene of the real game with real X11 keys and mouse under Xvfb: presses a button, drags the
# slider, types into the field, then resizes the window and does it all again.
# Usage: tests/engine/ui/real_input_check.sh [build/release/crumple] [display number]
# With SHOT_DIR set, a picture of the screen is taken after each round.
set -euo pipefail
game="${1:-build/release/crumple}"
display=":${2:-37}"
log="$(mktemp)"

Xvfb "$display" -screen 0 1920x1200x24 >/dev/null 2>&1 &
xvfb=$!
export DISPLAY="$display"
cleanup() {
    [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    rm -f "$log"
}
trap cleanup EXIT
sleep 1

"$game" --scene "ui gallery" --size 1280x720 >"$log" 2>&1 &
game_pid=$!
window=""
for _ in $(seq 50); do
    window=$(xdotool search --name '^Crumple$' 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    sleep 0.2
done
[ -n "$window" ] || { echo "the game opened no window"; cat "$log"; exit 1; }

# Places on the gallery in canvas units from the screen's centre (y down), measured from its layout: the canvas
# keeps the whole 1920 x 1080 reference on screen, so a point is centre + scale x units.
at() {  # at UNITS_X UNITS_Y -> window pixels
    read -r width height < <(xdotool getwindowgeometry --shell "$window" | awk -F= '/WIDTH|HEIGHT/{print $2}' | xargs)
    awk -v w="$width" -v h="$height" -v ux="$1" -v uy="$2" 'BEGIN {
        s = w / 1920; if (h / 1080 < s) s = h / 1080;
        printf "%d %d\n", w / 2 + ux * s, h / 2 + uy * s }'
}
expect() {
    for _ in $(seq 30); do grep -q "$1" "$log" && return 0; sleep 0.1; done
    echo "FAILED: the game never logged '$1'"; cat "$log"; exit 1
}

round() {
    local label="$1"
    : >"$log.mark"
    read -r x y < <(at -547 247)  # Drive
    xdotool mousemove --window "$window" "$x" "$y" click 1
    expect "gallery: drive pressed"
    read -r x0 y0 < <(at -250 -112)  # the volume slider, near its left end
    read -r x1 y1 < <(at 90 -112)
    xdotool mousemove --window "$window" "$x0" "$y0" mousedown 1
    for step in 1 2 3 4 5 6 7 8; do
        xdotool mousemove --window "$window" $(( x0 + (x1 - x0) * step / 8 )) "$y0"
        sleep 0.03
    done
    xdotool mouseup 1
    expect "gallery: volume 0\.[0-9]*"
    read -r x y < <(at -52 127)  # the name field
    xdotool mousemove --window "$window" "$x" "$y" click 1
    sleep 0.2
    xdotool key --window "$window" ctrl+a  # what an earlier round typed is selected, and typing replaces it
    xdotool type --window "$window" --delay 40 "Rally$label"
    xdotool key --window "$window" BackSpace Return
    expect "gallery: name Rally${label%?}"
    if [ -n "${SHOT_DIR:-}" ] && command -v import >/dev/null; then import -window root "$SHOT_DIR/window-$label.png"; fi
    echo "$label: button, slider and field work at $(xdotool getwindowgeometry "$window" | awk '/Geometry/{print $2}')"
}

sleep 1
round "A1"
xdotool windowsize "$window" 1600 1000
sleep 1
round "B2"
xdotool windowsize "$window" 900 700
sleep 1
round "C3"
grep -q "^E " "$log" && { echo "FAILED: errors were logged"; grep "^E " "$log"; exit 1; }
echo "real input check passed"
