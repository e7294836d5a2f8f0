#!/usr/bin/env bash
# End-to-end run of the Qt backend's demo program in a real X server: starts Xvfb on a free
# display, drags with xdotool from the left child across the right one, out of the window and
# back, and checks the demo's log of mouse messages and the pixels of a screenshot.
# Usage: e2e_xvfb.sh <qt_demo binary>. With VEXAPEG_E2E_KEEP=<dir> the screenshot is kept there.
set -euo pipefail

demo=$1
# shellcheck source-path=SCRIPTDIR source=../e2e/common.sh
source "$(dirname "$0")/../e2e/common.sh"
demo_pid=
stop_at_exit demo_pid
show_on_failure "$work/demo.log" "demo log"
show_on_failure "$work/demo.err" "demo stderr"

start_xvfb "$work" demo || fail "Xvfb did not start"
export DISPLAY=$xvfb_display
export QT_QPA_PLATFORM=xcb VEXAPEG_DEMO_LOG=1

"$demo" >"$work/demo.log" 2>"$work/demo.err" &
# shellcheck disable=SC2034  # stop_at_exit reads it
demo_pid=$!
timeout 20 xdotool search --sync --onlyvisible --name '^Qt Demo$' >/dev/null ||
    fail "the demo window did not appear"

shot() { import -window root "$work/shot.png"; }
pixel() { convert "$work/shot.png" -format "%[hex:u.p{$1,$2}]" info:; }

# The demo marks its client origin with a magenta block: find it on the screen.
magenta_origin() {
    shot
    convert "$work/shot.png" txt:- | grep -m1 '#FF00FF' | cut -d: -f1
}
wait_for_origin magenta_origin || fail "no frame of the demo on the screen"

at() { xdotool mousemove "$((ox + $1))" "$((oy + $2))"; sleep 0.15; }
at 60 90
xdotool mousedown 1
sleep 0.15
at 180 90       # over the right child: the capture keeps it with the main window
at 250 150
at 500 400      # outside the 400 x 300 window
at 300 200
at 520 420
xdotool mouseup 1
sleep 0.2

grep -q '^down left 50 50$' "$work/demo.log" || fail "the press did not reach the left child"
grep -q '^move main 180 90$' "$work/demo.log" || fail "a move over a child missed the capture"
grep -q '^move main 500 400$' "$work/demo.log" || fail "a move outside the window did not arrive"
grep -q '^up main 520 420$' "$work/demo.log" || fail "the release outside the window did not arrive"

# The frame after the drag: the trail where the mouse went, the children and the button.
expect() {
    local got
    got=$(pixel "$((ox + $1))" "$((oy + $2))")
    [ "$got" = "$3" ] || { echo "pixel $1,$2 is $got, wanted $3" >&2; return 1; }
}
ok=
for _ in $(seq 50); do
    shot
    if expect 180 90 FF0000 && expect 250 150 FF0000 && expect 300 200 FF0000; then
        ok=1
        break
    fi
    sleep 0.1
done
[ -n "$ok" ] || fail "the drag's trail is not on the screen"
expect 3 3 FF00FF || fail "landmark"
expect 40 70 808080 || fail "left child"
expect 200 120 000000 || fail "right child"
expect 150 250 FFFFFF || fail "background"
face=$(pixel "$((ox + 340))" "$((oy + 25))")
[ "$face" != FFFFFF ] || fail "no push button face at its place"

if [ -n "${VEXAPEG_E2E_KEEP:-}" ]; then
    mkdir -p "$VEXAPEG_E2E_KEEP"
    cp "$work/shot.png" "$VEXAPEG_E2E_KEEP/qt_e2e.png"
fi
echo "PASS"
