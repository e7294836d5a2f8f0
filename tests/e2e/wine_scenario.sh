# shellcheck shell=bash
# The scenario that the Wine run plays on each build, sourced by wine_run.sh: start the game
# on one X display, find its window, set the code, fill three holes of row 0, take one peg
# back, open How To Play and close it with OK, and leave with File > Exit. Screenshots of the
# whole screen go to <side dir>/shots/<step>.ppm; the client area found in the first one goes
# to <side dir>/client.txt. Every wait is bounded; any failure ends the run through die.

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=game_window.sh
source "$here/game_window.sh"

# Set by the caller for each build: its name, its output directory and its X display.
side=''
dir=''
disp=''

# Palette peg centres and hole centres, in client coordinates.
palette_x=36
palette_y() { echo $((70 + 40 * ($1 - 1))); }
code_hole_x() { echo $((385 + 50 * $1)); }
code_hole_y=20
row_hole_x() { echo $((90 + 50 * $1)); }
row_hole_y() { echo $((70 + 40 * $1)); }

die() {
    echo "wine_run: $*" >&2
    exit 1
}

xdo() { DISPLAY=":$disp" xdotool "$@"; }

grab() { DISPLAY=":$disp" import -silent -window root -depth 8 "ppm:$1"; }

# Waits for a visible window whose title matches the pattern and prints its id.
find_window() {
    DISPLAY=":$disp" wait_for_window "$1" "$app_pid" 10 || die "$side: no window '$1'"
}

window_gone() {
    local pattern=$1
    for _ in $(seq 50); do
        [ -z "$(xdo search --onlyvisible --name "$pattern" 2>/dev/null || true)" ] && return 0
        sleep 0.1
    done
    die "$side: window '$pattern' still open after 5 s"
}

# Sets gx gy gw gh to the window's position and outer size on the screen.
geometry() {
    gx='' gy='' gw='' gh=''
    while IFS='=' read -r key value; do
        case $key in
            X) gx=$value ;;
            Y) gy=$value ;;
            WIDTH) gw=$value ;;
            HEIGHT) gh=$value ;;
        esac
    done < <(xdo getwindowgeometry --shell "$1")
    [ -n "$gw" ] || die "$side: no geometry for window $1"
}

# Takes the screenshot of a step once the screen has stopped changing; with "changed" it
# first waits for the screen to differ from the previous step's shot.
shoot() {
    local name=$1 want=${2:-} file="$dir/shots/$1.ppm" now="$dir/shots/.now.ppm"
    local before="$dir/shots/.before.ppm" tries
    sleep 0.1
    grab "$before"
    for tries in $(seq 60); do
        sleep 0.08
        grab "$now"
        if [ "$want" = changed ] && [ -n "$last_shot" ] && cmp -s "$now" "$last_shot"; then
            mv "$now" "$before"
            continue
        fi
        cmp -s "$now" "$before" && break
        mv "$now" "$before"
    done
    [ "$tries" -lt 60 ] || die "$side: the screen did not settle for step $name"
    mv "$now" "$file"
    rm -f "$before"
    last_shot=$file
}

# Pointer moves in client coordinates; a move goes in four steps so that the program sees
# motion on the way, as from a hand.
pointer_x=0
pointer_y=0
move_to() {
    local x=$1 y=$2 k
    for k in 1 2 3 4; do
        xdo mousemove $((ox + pointer_x + (x - pointer_x) * k / 4)) \
            $((oy + pointer_y + (y - pointer_y) * k / 4))
        sleep 0.03
    done
    pointer_x=$x
    pointer_y=$y
}

press_at() {
    xdo mousemove $((ox + $1)) $((oy + $2))
    pointer_x=$1
    pointer_y=$2
    sleep 0.05
    xdo mousedown 1
    sleep 0.05
}

release() {
    xdo mouseup 1
    sleep 0.05
}

drag() {
    press_at "$1" "$2"
    move_to "$3" "$4"
    release
}

# Clicks the OK button of the How To Play dialog: it is centred, and its centre lies
# 14 dialog units above the bottom of the 193-unit-high client area.
click_dialog_ok() {
    local id=$1 border=$2 bottom
    geometry "$id"
    bottom=$((gy + gh - border))
    xdo mousemove $((gx + gw / 2)) $((bottom - 14 * (gh - border) / 193))
    sleep 0.05
    xdo click 1
}

# Plays the scenario. Needs: side, dir, disp and the program's command line in "$@";
# with check_frame=1 the window must stand at (0, 0) with the outer size 633 x 496 and a
# frame that the program's side draws itself.
run_scenario() {
    local win dialog border x y
    mkdir -p "$dir/shots"
    last_shot=''
    DISPLAY=":$disp" "$@" >"$dir/program.log" 2>&1 &
    app_pid=$!
    win=$(find_window '^Vexapeg$')
    geometry "$win"
    echo "$side: window $win at ($gx, $gy), ${gw} x ${gh}"
    echo "$gx $gy $gw $gh" >"$dir/window.txt"
    shoot first
    read -r ox oy cw ch < <(python3 "$here/parity_compare.py" locate \
        "$dir/shots/first.ppm" "$gx" "$gy" "$gw" "$gh") || die "$side: client area not found"
    echo "$ox $oy $cw $ch" >"$dir/client.txt"
    echo "$side: client area at ($ox, $oy), $cw x $ch"
    border=$((ox - gx))
    if [ "${check_frame:-0}" = 1 ]; then
        [ "$gx $gy $gw $gh" = "0 0 633 496" ] ||
            die "$side: window at ($gx, $gy) ${gw} x ${gh}, not at (0, 0) 633 x 496"
        if [ "$border" -le 0 ] || [ $((oy - gy)) -le "$border" ]; then
            die "$side: no frame, caption and menu around the client area"
        fi
    fi

    # The secret code 1 2 3 4, the first peg held half-way over the code-setting row.
    press_at "$palette_x" "$(palette_y 1)"
    move_to 346 36
    shoot middrag changed
    move_to "$(code_hole_x 0)" "$code_hole_y"
    release
    for c in 2 3 4; do
        drag "$palette_x" "$(palette_y "$c")" "$(code_hole_x $((c - 1)))" "$code_hole_y"
    done
    shoot codeset changed

    # Three pegs into row 0, then the third one back to the palette.
    for c in 1 2 3; do
        drag "$palette_x" "$(palette_y "$c")" "$(row_hole_x $((c - 1)))" "$(row_hole_y 0)"
    done
    shoot row0 changed
    drag "$(row_hole_x 2)" "$(row_hole_y 0)" "$palette_x" "$(palette_y 5)"
    shoot pegback changed

    # Help > How To Play with the mnemonics, closed with its OK button.
    xdo windowfocus "$win" 2>/dev/null || true
    sleep 0.2
    xdo key alt+h
    sleep 0.3
    xdo key h
    dialog=$(find_window '^How To Play ?$')
    shoot howtoplay
    click_dialog_ok "$dialog" "$border"
    window_gone '^How To Play ?$'
    shoot closed

    # File > Exit.
    DISPLAY=":$disp" exit_from_menu "$win" "$app_pid" 10 ||
        die "$side: File > Exit did not end it with exit code 0"
    app_pid=''
    echo "$side: exit code 0"
}
