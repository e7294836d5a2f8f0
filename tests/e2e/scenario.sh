#!/usr/bin/env bash
# Plays a steps file (tests/e2e/scenarios/*.steps, the format is in README.md) on one build of
# the game in the X display of DISPLAY, with xdotool, and writes the client area of every shot
# as a PNG. Ends the game with File > Exit after the last step; its exit code must be 0.
# Usage: tests/e2e/scenario.sh [--layout NAME] [--window-shots] STEPS OUT_DIR COMMAND [ARGS...]
#        tests/e2e/scenario.sh --check STEPS...    (only reads the files, needs no display)
# Writes OUT_DIR/shots/NAME.png, OUT_DIR/shots.txt (the shots in order), OUT_DIR/window.txt
# (x y width height of the window at the start), OUT_DIR/client.txt (the client area on the
# screen at the start) and OUT_DIR/program.log. Every wait is bounded. --layout loads a
# keyboard layout (fr) once the program is connected, and the steps "key 1" to "key 6" press
# the top row's keys where the digits stand; --window-shots writes the whole window of each
# shot too, as OUT_DIR/windows/NAME.png.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=game_window.sh
source "$here/game_window.sh"
# shellcheck source-path=SCRIPTDIR source=xvfb.sh
source "$here/xvfb.sh"

die() {
    echo "scenario: $side: $*" >&2
    exit 1
}

usage() {
    echo "usage: $0 [--layout NAME] [--window-shots] STEPS OUT_DIR COMMAND [ARGS...]" \
        "| --check STEPS..." >&2
    exit 2
}

# What the top row's keys 1 to 6 type unshifted, by layout (xdotool's key names).
declare -A top_row_keys=([fr]="ampersand eacute quotedbl apostrophe parenleft minus")

check_only=0
out=''
layout=''
window_shots=0
if [ "${1:-}" = --check ]; then
    check_only=1
    shift
else
    while [ $# -gt 0 ]; do
        case $1 in
            --layout)
                if [ $# -lt 2 ] || [ -z "${top_row_keys[$2]:-}" ]; then
                    usage
                fi
                layout=$2
                shift 2
                ;;
            --window-shots)
                window_shots=1
                shift
                ;;
            *) break ;;
        esac
    done
    [ $# -ge 3 ] || usage
fi

# The layout is 640 x 500; a client area may show less of it.
layout_w=640
layout_h=500
# Client height of each dialog in dialog units, for finding its OK button, which is centred
# with its centre 14 units above the bottom in all, in English and in German.
declare -A dialog_units=(['How To Play ']=193 ['About Vexapeg']=89
    ['Spielanleitung']=183 ['Über Vexapeg']=89)

# Reads the steps file into the arrays step_kind and step_args, checking every line first, so
# that a mistyped step fails before the game starts.
step_kind=()
step_args=()
read_steps() {
    local line number=0 kind args count
    while IFS= read -r line || [ -n "$line" ]; do
        number=$((number + 1))
        line=${line%%#*}
        read -r kind args <<<"$line" || true
        [ -n "$kind" ] || continue
        count=$(wc -w <<<"$args")
        case $kind in
            press | move | release | click) [ "$count" -eq 2 ] ;;
            drag) [ "$count" -eq 4 ] ;;
            key | shot | title) [ "$count" -eq 1 ] ;;
            box) [ "$args" = ok ] ;;
            dialog) [ "$args" = ok ] || [ "$args" = cancel ] ;;
            *) false ;;
        esac || die "$steps_file:$number: not a step: $line"
        case $kind in
            press | move | release | click | drag | title)
                [[ $args =~ ^-?[0-9]+( -?[0-9]+)*$ ]] ||
                    die "$steps_file:$number: coordinates must be integers: $line"
                ;;
        esac
        step_kind+=("$kind")
        step_args+=("$args")
    done <"$steps_file"
    [ ${#step_kind[@]} -gt 0 ] || die "$steps_file has no steps"
}

# Sets gx gy gw gh to a window's position and outer size on the screen.
geometry() {
    gx='' gy='' gw='' gh=''
    local key value
    while IFS='=' read -r key value; do
        case $key in
            X) gx=$value ;;
            Y) gy=$value ;;
            WIDTH) gw=$value ;;
            HEIGHT) gh=$value ;;
        esac
    done < <(xdotool getwindowgeometry --shell "$1" 2>/dev/null)
    [ -n "$gw" ] || die "no geometry for window $1"
}

grab() { import -silent -window root -crop "$1" +repage -depth 8 "ppm:$2"; }

# Grabs the area until two grabs in a row agree (bounded), into FILE. With a previous
# picture given, first waits up to 2 s for the screen to differ from it, as a step's effect
# may take a moment to reach the screen; a step that changes nothing is noted and kept.
settled_grab() {
    local area=$1 file=$2 previous=${3:-} before="$out/.before.ppm" tries
    sleep 0.05
    grab "$area" "$before"
    if [ -n "$previous" ]; then
        for tries in $(seq 25); do
            cmp -s "$before" "$previous" || break
            sleep 0.08
            grab "$area" "$before"
        done
        cmp -s "$before" "$previous" && echo "$side: shot $name: no change from the one before"
    fi
    for tries in $(seq 60); do
        sleep 0.08
        grab "$area" "$file"
        cmp -s "$file" "$before" && break
        mv "$file" "$before"
    done
    rm -f "$before"
    [ "$tries" -lt 60 ] || die "the screen did not settle for shot $name"
}

# With VEXAPEG_SCENARIO_SCREEN set to a window class, the game runs inside a nested compositor
# whose output is the X window of that class (weston's X11 backend): its windows are not X
# windows.
screen_class=${VEXAPEG_SCENARIO_SCREEN:-}

# The compositor's output window (bounded wait); prints its id.
screen_window() {
    local id
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --class "$screen_class" 2>/dev/null | head -n 1) || true
        [ -z "$id" ] || {
            echo "$id"
            return 0
        }
        sleep 0.1
    done
    return 1
}

# Finds the game's window and its client area: ox oy are the client origin on the screen,
# border the width of the frame (the window's left edge to the client's).
find_game() {
    local locate_options=()
    if [ -n "$screen_class" ]; then
        win=$(screen_window) || die "no window of class '$screen_class'"
        locate_options=(--screen)
    else
        win=$(wait_for_window '^Vexapeg$' "$app_pid" 20) || die "no window 'Vexapeg'"
    fi
    geometry "$win"
    echo "$gx $gy $gw $gh" >"$out/window.txt"
    local found='' tries=1
    # A compositor may show the game's window a moment after its own X window is there.
    [ -z "$screen_class" ] || tries=50
    for ((; tries > 0; tries--)); do
        name=start settled_grab "${gw}x${gh}+${gx}+${gy}" "$out/.start.ppm"
        found=$(python3 "$here/parity_compare.py" locate "${locate_options[@]}" \
            "$out/.start.ppm" 0 0 "$gw" "$gh") && break
        sleep 0.2
    done
    read -r ox oy cw ch <<<"$found" || die "client area not found"
    rm -f "$out/.start.ppm"
    ox=$((gx + ox))
    oy=$((gy + oy))
    border=$((ox - gx))
    echo "$ox $oy $cw $ch" >"$out/client.txt"
    echo "$side: window at ($gx, $gy), $gw x $gh; client area at ($ox, $oy), $cw x $ch"
}

# The client area as shown now (the window may have changed its width), cut to the layout.
shoot() {
    local w h
    name=$1
    geometry "$win"
    w=$((gx + gw - border - ox))
    h=$((gy + gh - border - oy))
    if [ -n "$screen_class" ]; then
        w=$cw h=$ch
    fi
    if [ -n "$screen_class" ] && [ "$button_down" = 0 ]; then
        # The compositor draws the pointer into its output: onto its panel for the shot,
        # where no window lies (in mid-drag it stays, and shows).
        xdotool mousemove $((gx + gw + 10)) $((gy + gh + 10))
        sleep 0.03
        xdotool mousemove $((gx + gw / 2)) $((gy + 5))
    fi
    [ "$w" -le "$layout_w" ] || w=$layout_w
    [ "$h" -le "$layout_h" ] || h=$layout_h
    settled_grab "${w}x${h}+${ox}+${oy}" "$out/.shot.ppm" "$last_shot"
    convert "$out/.shot.ppm" -strip "PNG24:$out/shots/$name.png"
    if [ "$window_shots" = 1 ]; then
        grab "${gw}x${gh}+${gx}+${gy}" "$out/.window.ppm"
        convert "$out/.window.ppm" -strip "PNG24:$out/windows/$name.png"
    fi
    mv "$out/.shot.ppm" "$out/.last.ppm"
    last_shot=$out/.last.ppm
    echo "$name" >>"$out/shots.txt"
}

# Pointer steps in client coordinates. A drag moves in four steps on the way, as a hand does,
# so that the program sees motion between the press and the release.
pointer_x=0
pointer_y=0
button_down=0
pointer_to() {
    xdotool mousemove $((ox + $1)) $((oy + $2))
    pointer_x=$1
    pointer_y=$2
    sleep 0.03
}
move() { pointer_to "$1" "$2"; }
press() {
    # A nested compositor follows the pointer's relative motion: entering its output anew
    # puts the pointer where the X server has it.
    if [ -n "$screen_class" ]; then
        xdotool mousemove $((gx + gw + 10)) $((gy + gh + 10))
        sleep 0.05
    fi
    pointer_to "$1" "$2"
    xdotool mousedown 1
    button_down=1
    sleep 0.05
}
release() {
    pointer_to "$1" "$2"
    xdotool mouseup 1
    button_down=0
    sleep 0.05
}
drag() {
    local k x0 y0
    press "$1" "$2"
    x0=$pointer_x y0=$pointer_y
    for k in 1 2 3; do
        pointer_to $((x0 + ($3 - x0) * k / 4)) $((y0 + ($4 - y0) * k / 4))
    done
    release "$3" "$4"
}
click() {
    press "$1" "$2"
    release "$1" "$2"
}

# A visible top-level window other than the game's own and the root, waited for (bounded);
# prints its id.
other_window() {
    local root id
    root=$(xdotool search --maxdepth 0 --name '' 2>/dev/null | head -n 1) || true
    for _ in $(seq 100); do
        for id in $(xdotool search --onlyvisible --maxdepth 1 --name '' 2>/dev/null); do
            [ "$id" != "$win" ] && [ "$id" != "$root" ] && {
                echo "$id"
                return 0
            }
        done
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.1
    done
    return 1
}

window_gone() {
    for _ in $(seq 100); do
        xdotool search --onlyvisible --maxdepth 1 --name '' 2>/dev/null | grep -qx "$1" ||
            return 0
        sleep 0.1
    done
    die "window $1 ('$2') still open after 10 s"
}

# Inside a compositor: a click on the game's title bar, above its menu bar, as a player gives
# the game the keyboard again (weston gives it to no window when the one that had it closes).
focus_screen_game() {
    sleep 0.3
    xdotool mousemove $((gx + gw + 10)) $((gy + gh + 10))
    sleep 0.03
    xdotool mousemove $((ox + 100)) $((oy - 30))
    sleep 0.03
    xdotool click 1
    sleep 0.2
}

focus_game() {
    xdotool windowfocus "$win" 2>/dev/null || true
    sleep 0.1
}

# The "Game Over" box: Enter presses its OK button, the default one.
answer_box() {
    local box title
    if [ -n "$screen_class" ]; then
        # Inside the compositor the box is no X window: it takes the keyboard as it opens,
        # which on a loaded machine can take a while.
        sleep 1
        key Return
        focus_screen_game
        return
    fi
    key_in_other_window Return "message box"
}

# key_in_other_window KEY WHAT: the open box or dialog given the focus, KEY pressed there, its
# closing awaited, and the focus back to the game.
key_in_other_window() {
    local window title
    window=$(other_window) || die "no $2 open"
    title=$(xdotool getwindowname "$window" 2>/dev/null || true)
    xdotool windowfocus "$window" 2>/dev/null || true
    sleep 0.1
    xdotool key "$1"
    window_gone "$window" "$title"
    focus_game
}

# A dialog's OK button, clicked where its template puts it.
close_dialog() {
    local dialog title units bottom
    if [ -n "$screen_class" ]; then
        # Inside the compositor: Enter presses the dialog's default button, its OK.
        sleep 0.3
        key Return
        focus_screen_game
        return
    fi
    dialog=$(other_window) || die "no dialog open"
    title=$(xdotool getwindowname "$dialog" 2>/dev/null || true)
    units=${dialog_units[$title]:-}
    [ -n "$units" ] || die "an unknown dialog is open: '$title'"
    geometry "$dialog"
    bottom=$((gy + gh - border))
    xdotool mousemove $((gx + gw / 2)) $((bottom - 14 * (gh - border) / units))
    sleep 0.05
    xdotool click 1
    window_gone "$dialog" "$title"
    focus_game
}

# The layout is loaded while the program is connected: Xvfb goes back to its own keymap
# whenever its last client leaves, and setxkbmap alone leaves the keymap as it was.
use_layout() {
    setxkbmap -print "$layout" | xkbcomp -w 0 - "$DISPLAY" || die "the layout $layout could not be set"
    read -r -a top_row <<<"${top_row_keys[$layout]}"
    echo "$side: keyboard layout $layout"
}

# The open dialog, given the focus, closed with Esc, which it gets as IDCANCEL.
cancel_dialog() {
    key_in_other_window Escape dialog
}

key() {
    local name=$1
    if [ -n "$layout" ] && [[ $name =~ ^[1-6]$ ]]; then
        name=${top_row[name - 1]}
    fi
    xdotool key "$name"
    # A key with a modifier may open a menu, which takes a moment; other keys follow at once.
    case $1 in
        *+*) sleep 0.3 ;;
        *) sleep 0.05 ;;
    esac
}

# A click on the title bar (on one of its boxes, say), inside a compositor only: the game's
# own X window has none here.
title() {
    [ -n "$screen_class" ] || return 0
    xdotool mousemove $((gx + gw + 10)) $((gy + gh + 10))
    sleep 0.03
    xdotool mousemove $((ox + $1)) $((oy - 30))
    sleep 0.03
    xdotool click 1
    sleep 0.5
}

play_steps() {
    local i kind
    for i in "${!step_kind[@]}"; do
        kind=${step_kind[$i]}
        # shellcheck disable=SC2086  # the arguments are checked words
        case $kind in
            box) answer_box ;;
            dialog) if [ "${step_args[$i]}" = ok ]; then close_dialog; else cancel_dialog; fi ;;
            shot) shoot "${step_args[$i]}" ;;
            *) $kind ${step_args[$i]} ;;
        esac
    done
}

app_pid=''
cleanup() {
    local status=$?
    trap - EXIT
    stop_process "$app_pid"
    [ -z "$out" ] || rm -f "$out"/.*.ppm
    exit "$status"
}
trap cleanup EXIT

if [ "$check_only" = 1 ]; then
    side=check
    for steps_file in "$@"; do
        step_kind=() step_args=()
        read_steps
        echo "$steps_file: ${#step_kind[@]} steps"
    done
    exit 0
fi
steps_file=$1
out=$2
shift 2
side=$(basename "$out")
[ -n "${DISPLAY:-}" ] || die "DISPLAY is not set"
read_steps
for tool in xdotool import convert python3; do
    command -v "$tool" >/dev/null || die "$tool is not installed (scripts/install-deps)"
done
rm -rf "$out/shots" "$out/windows"
mkdir -p "$out/shots"
[ "$window_shots" = 0 ] || mkdir -p "$out/windows"
: >"$out/shots.txt"
last_shot=''
started=$(date +%s.%N)
"$@" >"$out/program.log" 2>&1 &
app_pid=$!
find_game
[ -z "$layout" ] || use_layout
focus_game
play_steps
# Inside the compositor a closed box or dialog leaves the keyboard with no window.
[ -z "$screen_class" ] || focus_screen_game
exit_from_menu "$win" "$app_pid" 20 || die "File > Exit did not end it with exit code 0"
app_pid=''
echo "$side: $(wc -l <"$out/shots.txt") shots in $(awk -v a="$started" -v b="$(date +%s.%N)" \
    'BEGIN { printf "%.1f", b - a }') s, exit code 0"
