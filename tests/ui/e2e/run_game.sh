#!/usr/bin/env bash
# End-to-end run of the built game in a real X server: starts Xvfb on a free display and the
# game with VEXAPEG_TICK_COUNT fixed, sets the player's code by dragging four pegs with
# xdotool, plays rows until the player wins, and checks the screenshot taken with the
# "Game Over" box open (every peg and feedback peg of both boards and the revealed code, as
# the game core computes them for that tick count), then the new game after the box.
# Usage: run_game.sh <vexapeg> <game_check> [mouse|keys|keys-azerty]. With keys the whole game
# is played from the keyboard instead: colour keys of the top row and of the keypad, a slip
# taken back with Backspace, Enter for the box. keys-azerty plays it with the French layout,
# whose top row types & é " ' ( - unshifted: the colour keys are the same keys. With
# VEXAPEG_E2E_KEEP=<dir> the screenshots are kept there, screenshot.png being the window with
# the game in progress.
set -euo pipefail

game=$1
check=$2
input=${3:-mouse}
case $input in
    mouse | keys | keys-azerty) ;;
    *) echo "usage: $0 <vexapeg> <game_check> [mouse|keys|keys-azerty]" >&2; exit 2 ;;
esac
code=3152
win_row=3
# shellcheck source-path=SCRIPTDIR source=../../e2e/common.sh
source "$(dirname "$0")/../../e2e/common.sh"
game_pid=
stop_at_exit game_pid
show_on_failure "$work/game.err" "game stderr"

plan=$("$check" plan --code "$code" --win-row "$win_row")
ticks=$(echo "$plan" | awk '/^ticks/ { print $2 }')
read -r -a guesses <<<"$(echo "$plan" | awk '/^guesses/ { $1 = ""; print }')"
echo "tick count $ticks, the player's code $code, rows ${guesses[*]}"

# A screen large enough that the centred box leaves the game's window uncovered.
start_xvfb "$work" game 1600x1200x24 || fail "Xvfb did not start"
export DISPLAY=$xvfb_display
export QT_QPA_PLATFORM=xcb

VEXAPEG_TICK_COUNT=$ticks "$game" >"$work/game.out" 2>"$work/game.err" &
game_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Vexapeg$' | head -n 1) ||
    fail "the game window did not appear"
# What the top row's keys 1 to 6 type unshifted, by layout (xdotool's key names). The layout
# is loaded while the game is connected: Xvfb goes back to its own keymap whenever its last
# client leaves, and setxkbmap alone leaves the keymap as it was.
top_row=(1 2 3 4 5 6)
if [ "$input" = keys-azerty ]; then
    setxkbmap -print fr | xkbcomp -w 0 - "$DISPLAY" || fail "the French layout could not be set"
    top_row=(ampersand eacute quotedbl apostrophe parenleft minus)
fi

shot() { import -window root -depth 8 "$work/$1.ppm"; }

# The client area's origin: the checker finds the layout's landmarks in a screenshot.
checked_origin() {
    shot start
    "$check" verify --ticks "$ticks" --code "$code" --guesses "${guesses[0]}" \
        --screenshot "$work/start.ppm" --phase new |
        awk -F'[ ,]' '/^client origin/ { print $6 "," $7 }'
}
wait_for_origin checked_origin || fail "no frame of the game on the screen"

at() { xdotool mousemove "$((ox + $1))" "$((oy + $2))"; sleep 0.05; }
# Drags colour $1 from the palette to the client point ($2, $3).
drag() {
    at 36 $((70 + 40 * ($1 - 1)))
    xdotool mousedown 1
    sleep 0.05
    at 200 300
    at "$2" "$3"
    xdotool mouseup 1
    sleep 0.15
}

# Types four colours into the active row: holes 0 and 2 from the top row, 1 and 3 from the
# keypad; before the last one a wrong colour (one already in the row) that does nothing,
# and before that the last colour typed too early and taken back with Backspace.
type_row() {
    local q key
    for q in 0 1 2 3; do
        key=${1:$q:1}
        if [ $((q % 2)) -eq 1 ]; then
            key=KP_$key
        else
            key=${top_row[key - 1]}
        fi
        if [ "$q" -eq 3 ]; then
            xdotool key "${top_row[${1:0:1} - 1]}"  # in the row already: nothing happens
        fi
        if [ "$q" -eq 2 ]; then
            xdotool key "${top_row[${1:3:1} - 1]}" BackSpace
        fi
        xdotool key "$key"
        sleep 0.05
    done
    sleep 0.15
}

if [ "$input" != mouse ]; then
    xdotool windowfocus --sync "$window" || fail "the game window takes no focus"
    sleep 0.2
    type_row "$code"
else
    for q in 0 1 2 3; do
        drag "${code:$q:1}" $((385 + 50 * q)) 20
    done
fi
row=0
for guess in "${guesses[@]}"; do
    if [ "$row" -eq "$win_row" ]; then
        shot progress  # the game in progress, before the winning row
    fi
    if [ "$input" != mouse ]; then
        type_row "$guess"
    else
        for q in 0 1 2 3; do
            drag "${guess:$q:1}" $((90 + 50 * q)) $((70 + 40 * row))
        done
    fi
    sleep 0.3
    row=$((row + 1))
done

# The box is a second top-level window; the game's frame beside it shows the ended game.
for _ in $(seq 100); do
    [ "$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | wc -l)" -ge 2 ] && break
    sleep 0.1
done
sleep 0.3
shot ended
joined=$(IFS=,; echo "${guesses[*]}")
"$check" verify --ticks "$ticks" --code "$code" --guesses "$joined" \
    --screenshot "$work/ended.ppm" --phase ended || fail "the ended game's frame"

# OK closes the box, and one new game starts in its code-setting phase.
box=$(xdotool search --onlyvisible --pid "$game_pid" | grep -v "^$window\$" | tail -n 1)
[ -n "$box" ] || fail "no Game Over box"
xdotool windowfocus --sync "$box" key Return || true
ok=
for _ in $(seq 50); do
    sleep 0.1
    shot new
    if "$check" verify --ticks "$ticks" --code "$code" --guesses "$joined" \
        --screenshot "$work/new.ppm" --phase new >"$work/new.log"; then
        ok=1
        break
    fi
done
[ -n "$ok" ] || { cat "$work/new.log"; fail "no new game after the box"; }

if [ -n "${VEXAPEG_E2E_KEEP:-}" ]; then
    mkdir -p "$VEXAPEG_E2E_KEEP"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    for name in progress ended new; do
        convert "$work/$name.ppm" "$VEXAPEG_E2E_KEEP/game_$name.png"
    done
    # The window alone, for the documentation.
    convert "$work/progress.ppm" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage \
        "$VEXAPEG_E2E_KEEP/screenshot.png"
fi
echo "PASS"
