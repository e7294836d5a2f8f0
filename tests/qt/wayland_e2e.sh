#!/usr/bin/env bash
# The game in Wayland sessions, on Debian's weston:
# 1. On a headless weston with no seat (a compositor that sends nothing after mapping), the
#    first frame on the screen equals the X11 build's.
# 2. Through weston's X11 backend inside Xvfb (xdotool reaches the game as ordinary Wayland
#    pointer and keyboard events), the keyboard game after a click on the title bar's maximise, and
#    the first moves (drags with no pointer grab, How To Play closed with Enter): every shot
#    equals the X11 run's over the whole client area (the button's face left out, and the
#    shots the compositor draws over: the "Game Over" box open above the board, the pointer
#    over a peg in mid-drag), File > Exit ends each with 0, nothing on stderr.
# 3. The keyboard game under XWayland inside the same weston, the X11 path without
#    qt6-wayland (weston's X window manager gives a new dialog no keyboard, so no dialog).
# Usage: wayland_e2e.sh <vexapeg>
set -euo pipefail

game=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
e2e=$here/../e2e
# shellcheck source-path=SCRIPTDIR source=../e2e/common.sh
source "$e2e/common.sh"
for tool in weston weston-screenshooter Xwayland xdotool convert; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps)"
done
tick=20240101
# The client area Win32 gives the main window (627 x 452 for its 633 x 496): every run shows it
# whole, the layer's own frame and title bar on Wayland included.
client_area=(627 452)
steps=$work/session.steps
# First a click where a title bar's maximise box is (Qt's own there maximises the window,
# and its next frame ends the connection), then the keyboard game.
{
    echo "title 595"
    cat "$e2e/scenarios/keyboard_game.steps"
} >"$steps"
printf 'shot first\n' >"$work/first.steps"
steps_of() { [ "$1" = session ] && echo "$steps" || echo "$e2e/scenarios/$1.steps"; }

export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY
weston_pids=()
at_exit 'for p in "${weston_pids[@]}"; do stop_process "$p"; done'

# start_weston NAME ARGS...: a weston on the socket NAME, waited for (bounded).
start_weston() {
    local name=$1
    shift
    weston --no-config --idle-time=0 --socket="$name" "$@" >"$work/$name.log" 2>&1 &
    weston_pids+=($!)
    show_on_failure "$work/$name.log" "weston $name"
    for _ in $(seq 100); do
        [ -S "$XDG_RUNTIME_DIR/$name" ] && return 0
        sleep 0.05
    done
    fail "weston $name did not start"
}

# The X11 build's runs, the reference for both sessions.
start_xvfb "$work" x11 1600x1200x24 || fail "Xvfb did not start"
DISPLAY=$xvfb_display "$e2e/scenario.sh" "$work/first.steps" "$work/x11-first" \
    env QT_QPA_PLATFORM=xcb "$game" || fail "the X11 first frame"
for name in session first_moves; do
    DISPLAY=$xvfb_display "$e2e/scenario.sh" "$(steps_of $name)" "$work/x11-$name" \
        env QT_QPA_PLATFORM=xcb VEXAPEG_TICK_COUNT=$tick "$game" || fail "the X11 run of $name"
done

# 1. Headless, no seat: the screen is read with weston's screenshooter.
start_weston headless --backend=headless-backend.so --use-pixman --debug --width=1024 \
    --height=768
mkdir -p "$work/headless/shots" "$work/shooter"
WAYLAND_DISPLAY=headless QT_QPA_PLATFORM=wayland "$game" >/dev/null 2>"$work/headless.err" &
headless_pid=$!
stop_at_exit headless_pid
show_on_failure "$work/headless.err" "game stderr on the headless weston"
client=''
for _ in $(seq 50); do
    sleep 0.2
    rm -f "$work"/shooter/*.png
    (cd "$work/shooter" && WAYLAND_DISPLAY=headless timeout 10 weston-screenshooter) ||
        fail "weston-screenshooter"
    convert "$work"/shooter/*.png -depth 8 "ppm:$work/screen.ppm"
    client=$(python3 "$e2e/parity_compare.py" locate --screen "$work/screen.ppm" 0 0 1024 768 \
        2>/dev/null) && break
done
[ -n "$client" ] || fail "no board on the headless weston's screen"
read -r cx cy cw ch <<<"$client"
convert "$work/screen.ppm" -crop "${cw}x${ch}+${cx}+${cy}" +repage -strip \
    "PNG24:$work/headless/shots/first.png"
echo first >"$work/headless/shots.txt"
python3 "$e2e/parity_compare.py" compare --area "${client_area[@]}" --out "$work/cmp-headless" \
    "$work/x11-first" "$work/headless" ||
    fail "the first frame on the headless weston differs from X11's"
kill -0 "$headless_pid" 2>/dev/null || fail "the game ended on the headless weston"
stop_process "$headless_pid"
headless_pid=
[ ! -s "$work/headless.err" ] || fail "the game wrote to stderr on the headless weston"
echo "headless weston: the first frame equals the X11 build's"

# 2. and 3.: weston's X11 backend in Xvfb, with XWayland.
start_xvfb "$work" nested 1280x960x24 || fail "Xvfb did not start"
DISPLAY=$xvfb_display start_weston nested --backend=x11-backend.so --width=1200 --height=900 \
    --xwayland
xwayland=''
for _ in $(seq 100); do
    xwayland=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/nested.log")
    [ -n "$xwayland" ] && break
    sleep 0.05
done
[ -n "$xwayland" ] || fail "weston started no XWayland"

# play SIDE SCENARIO ENV...: a scenario on the nested weston, compared with the X11 run but
# for the shots the compositor draws over.
play() {
    local side=$1 name=$2 run=$work/$1-$2
    shift 2
    DISPLAY=$xvfb_display VEXAPEG_SCENARIO_SCREEN=weston "$e2e/scenario.sh" "$(steps_of "$name")" \
        "$run" env "$@" VEXAPEG_TICK_COUNT=$tick "$game" ||
        { cat "$run/program.log" >&2; fail "the $side run of $name"; }
    [ ! -s "$run/program.log" ] ||
        { cat "$run/program.log" >&2; fail "the game wrote to stderr on $side"; }
    mapfile -t shots < <(grep -vx -e over -e middrag "$work/x11-$name/shots.txt")
    python3 "$e2e/parity_compare.py" compare --area "${client_area[@]}" \
        --out "$work/cmp-$side-$name" "$work/x11-$name" "$run" "${shots[@]}" ||
        fail "$side, $name: shots differ from the X11 run's"
}
play wayland session WAYLAND_DISPLAY=nested QT_QPA_PLATFORM=wayland
play wayland first_moves WAYLAND_DISPLAY=nested QT_QPA_PLATFORM=wayland
play xwayland session DISPLAY="$xwayland" QT_QPA_PLATFORM=xcb
echo "PASS"
