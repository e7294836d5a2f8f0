#!/usr/bin/env bash
# The game's windows under a real window manager (openbox in Xvfb): the title bar boxes each
# window asks for, read back from the hints it publishes (_MOTIF_WM_HINTS) and from the
# actions the window manager then allows (_NET_WM_ALLOWED_ACTIONS), as Win32 draws the same
# styles: the main window (caption, system menu, minimise box) and the How To Play and About
# dialogs (caption and system menu). A dialog minimised anyway comes back, and its owner with
# it; both dialogs close on Enter, Esc and their close box; the main window minimises. Usage: window_manager.sh <vexapeg>
set -euo pipefail

game=$1
# shellcheck source-path=SCRIPTDIR source=../../e2e/common.sh
source "$(dirname "$0")/../../e2e/common.sh"
game_pid=
wm_pid=
stop_at_exit wm_pid
stop_at_exit game_pid
show_on_failure "$work/game.err" "game stderr"
show_on_failure "$work/openbox.log" "openbox log"

# Motif hints: functions (second field) and decorations (third).
readonly func_minimize=0x08 func_maximize=0x10 func_close=0x20
readonly decor_title=0x08 decor_menu=0x10 decor_minimize=0x20 decor_maximize=0x40

# has_bit VALUE BIT
has_bit() { (($1 & $2)); }

# check_hints WINDOW NAME MINIMISE(yes/no): the window's own hints and the window manager's
# allowed actions for a fixed-size window with a caption, system menu and close box, and a
# minimise box only when MINIMISE is yes; never a maximise box.
check_hints() {
    local window=$1 name=$2 minimize=$3 motif functions decorations actions
    motif=$(xprop -id "$window" _MOTIF_WM_HINTS | sed -n 's/.*= *//p')
    [ -n "$motif" ] || fail "$name publishes no _MOTIF_WM_HINTS"
    IFS=', ' read -r _ functions decorations _ <<<"$motif"
    echo "$name: _MOTIF_WM_HINTS $motif"
    has_bit "$functions" $func_close || fail "$name: no close function"
    has_bit "$decorations" $decor_title || fail "$name: no title bar"
    has_bit "$decorations" $decor_menu || fail "$name: no system menu"
    ! has_bit "$functions" $func_maximize || fail "$name: a maximise function"
    ! has_bit "$decorations" $decor_maximize || fail "$name: a maximise box"
    if [ "$minimize" = yes ]; then
        has_bit "$functions" $func_minimize || fail "$name: no minimise function"
        has_bit "$decorations" $decor_minimize || fail "$name: no minimise box"
    else
        ! has_bit "$functions" $func_minimize || fail "$name: a minimise function"
        ! has_bit "$decorations" $decor_minimize || fail "$name: a minimise box"
    fi
    # The window manager's view: a window it manages, which cannot be resized or maximised.
    for _ in $(seq 50); do
        actions=$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS | sed -n 's/.*= *//p')
        [ -n "$actions" ] && break
        sleep 0.1
    done
    echo "$name: _NET_WM_ALLOWED_ACTIONS $actions"
    [[ $actions == *_NET_WM_ACTION_CLOSE* ]] || fail "$name: the window manager cannot close it"
    [[ $actions != *_NET_WM_ACTION_MAXIMIZE* ]] || fail "$name: the window manager maximises it"
    [[ $actions != *_NET_WM_ACTION_RESIZE* ]] || fail "$name: the window manager resizes it"
}

# wm_state WINDOW: Normal, Iconic or Withdrawn as the window manager has it.
wm_state() { xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/.*window state: *//p'; }

# wait_state WINDOW STATE: up to 3 s for the window to reach STATE.
wait_state() {
    for _ in $(seq 30); do
        [ "$(wm_state "$1")" = "$2" ] && return 0
        sleep 0.1
    done
    return 1
}

start_xvfb "$work" wm 1024x768x24 || fail "Xvfb did not start"
export DISPLAY=$xvfb_display QT_QPA_PLATFORM=xcb
command -v openbox >/dev/null || fail "openbox is not installed (scripts/install-deps)"
openbox >"$work/openbox.log" 2>&1 &
# shellcheck disable=SC2034  # stop_at_exit reads it
wm_pid=$!
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "openbox did not start"

"$game" >/dev/null 2>"$work/game.err" &
game_pid=$!
main=$(wait_for_window '^Vexapeg$' "$game_pid" 20) || fail "no game window"
check_hints "$main" "main window" yes

# Help > How To Play (Alt+H, H) and Help > About (Alt+H, A), each minimised once.
for dialog in "How To Play:h" "About:a"; do
    title=${dialog%:*}
    xdotool windowactivate --sync "$main" 2>/dev/null || true
    sleep 0.2
    xdotool key alt+h
    sleep 0.3
    xdotool key "${dialog#*:}"
    box=$(wait_for_window "$title" "$game_pid" 10) || fail "no $title dialog"
    check_hints "$box" "$title dialog" no
    xprop -id "$box" WM_TRANSIENT_FOR | grep -qi "$(printf '%#x' "$main")" ||
        fail "$title dialog: not transient for the main window"
    xdotool windowminimize "$box"
    sleep 0.3
    wait_state "$box" Normal || fail "$title dialog stayed minimised"
    wait_state "$main" Normal || fail "minimising the $title dialog left the main window hidden"
    sleep 0.3
    if [ "$(wm_state "$box")" != Normal ] || [ "$(wm_state "$main")" != Normal ]; then
        fail "$title dialog or the main window minimised again"
    fi
    xdotool windowactivate --sync "$box" 2>/dev/null || true
    xdotool key Return
    wait_for_window_gone "$title" 5 || fail "$title dialog did not close on Enter"
    echo "$title dialog: minimising it left both windows shown"
done

# Both dialogs close on IDCANCEL: from Esc, and from the close box, which the window manager
# closes the window with (Alt+F4 is its Close).
for dialog in "How To Play:h:Escape" "About:a:alt+F4" "How To Play:h:alt+F4" "About:a:Escape"; do
    IFS=: read -r title letter closing <<<"$dialog"
    xdotool windowactivate --sync "$main" 2>/dev/null || true
    sleep 0.2
    xdotool key alt+h
    sleep 0.3
    xdotool key "$letter"
    box=$(wait_for_window "$title" "$game_pid" 10) || fail "no $title dialog"
    xdotool windowactivate --sync "$box" 2>/dev/null || true
    xdotool key "$closing"
    wait_for_window_gone "$title" 5 || fail "$title dialog did not close on $closing"
    echo "$title dialog: closed by $closing"
done

# The main window has a minimise box: it minimises, and comes back when activated.
xdotool windowminimize "$main"
wait_state "$main" Iconic || fail "the main window did not minimise"
xdotool windowactivate "$main" 2>/dev/null || true
wait_state "$main" Normal || fail "the main window did not come back"
echo "main window: minimised and restored"
exit_from_menu "$main" "$game_pid" 10 || fail "File > Exit"
game_pid=
echo "PASS"
