#!/usr/bin/env bash
# End-to-end run of the built game in a real X server: plays a whole game written as a steps
# file (game_by_mouse.steps, game_by_keys.steps: the player's code set, rows played until the
# player wins, the "Game Over" box answered) with tests/e2e/scenario.sh on Xvfb, the game's
# tick count fixed by the planner, and checks the shot of the ended game, taken while the box
# is open (every peg and feedback peg of both boards and the revealed code, as the game core
# computes them for that tick count), and that of the new game after the box.
# Usage: run_game.sh <vexapeg> <game_check> <steps> [--layout fr]. --layout is handed to the
# player: the game typed on the French layout, whose top row types & é " ' ( - unshifted (the
# colour keys are the same keys). With VEXAPEG_E2E_KEEP=<dir> the shots are kept there,
# screenshot.png being the window with the game in progress.
set -euo pipefail

game=$1
check=$2
steps=$3
shift 3
player_options=("$@")
code=3152
win_row=3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../../e2e/common.sh
source "$here/../../e2e/common.sh"
run=$work/run

plan=$("$check" plan --code "$code" --win-row "$win_row")
ticks=$(echo "$plan" | awk '/^ticks/ { print $2 }')
read -r -a guesses <<<"$(echo "$plan" | awk '/^guesses/ { $1 = ""; print }')"
echo "tick count $ticks, the player's code $code, rows ${guesses[*]}"
grep -qx "# plan: ticks $ticks code $code guesses ${guesses[*]}" "$steps" ||
    fail "$steps was not written for this plan (ticks $ticks, rows ${guesses[*]})"

show_on_failure "$run/program.log" "game output"

# A screen large enough that the centred box leaves the game's window uncovered.
start_xvfb "$work" game 1600x1200x24 || fail "Xvfb did not start"
DISPLAY=$xvfb_display "$here/../../e2e/scenario.sh" "${player_options[@]}" --window-shots \
    "$steps" "$run" env QT_QPA_PLATFORM=xcb VEXAPEG_TICK_COUNT="$ticks" "$game" ||
    fail "the game was not played to its end"

joined=$(IFS=,; echo "${guesses[*]}")
for phase in ended new; do
    convert "$run/shots/$phase.png" "$work/$phase.ppm"
    "$check" verify --ticks "$ticks" --code "$code" --guesses "$joined" \
        --screenshot "$work/$phase.ppm" --phase "$phase" || fail "the $phase game's frame"
done

if [ -n "${VEXAPEG_E2E_KEEP:-}" ]; then
    mkdir -p "$VEXAPEG_E2E_KEEP"
    for name in progress ended new; do
        cp "$run/shots/$name.png" "$VEXAPEG_E2E_KEEP/game_$name.png"
    done
    # The window alone, for the documentation.
    cp "$run/windows/progress.png" "$VEXAPEG_E2E_KEEP/screenshot.png"
fi
echo "PASS"
