# shellcheck shell=bash
# The game's window for the end-to-end scripts, which source this file: wait_for_window finds a
# program's window once it shows, wait_for_window_gone waits until none shows, exit_from_menu
# ends the game with File > Exit and checks its exit status. All three talk to the X display in
# DISPLAY; a caller may set it for one call only.

# wait_for_window PATTERN PID SECONDS: prints the id of the first visible window whose title
# matches PATTERN, looking every 0.1 s. Fails, saying why on stderr, when the program PID ends
# before one shows or none shows within SECONDS.
wait_for_window() {
    local pattern=$1 pid=$2 seconds=$3 id
    for _ in $(seq $((seconds * 10))); do
        id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n 1) || true
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        if ! kill -0 "$pid" 2>/dev/null; then
            echo "the program ended before showing a window '$pattern'" >&2
            return 1
        fi
        sleep 0.1
    done
    echo "no window '$pattern' within $seconds s" >&2
    return 1
}

# wait_for_window_gone PATTERN SECONDS: succeeds once no visible window's title matches
# PATTERN, looking every 0.1 s; fails when one still does after SECONDS.
wait_for_window_gone() {
    local pattern=$1 seconds=$2
    for _ in $(seq $((seconds * 10))); do
        xdotool search --onlyvisible --name "$pattern" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    ! xdotool search --onlyvisible --name "$pattern" >/dev/null 2>&1
}

# exit_from_menu WINDOW PID SECONDS: File > Exit through the menu's mnemonics (Alt+F, X; there
# is no window manager to close the window), then waits up to SECONDS for the program PID to end
# and reaps it. Succeeds when it ended with status 0; otherwise says how it did not on stderr.
# PID must be a child of this shell, so this runs in it, never in a subshell. A program that
# speaks another language has other mnemonics: EXIT_MENU_KEYS gives the two keys ("alt+d b").
exit_from_menu() {
    local window=$1 pid=$2 seconds=$3 status=0 keys
    read -r -a keys <<<"${EXIT_MENU_KEYS:-alt+f x}"
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    sleep 0.2
    xdotool key "${keys[0]}"
    sleep 0.3
    xdotool key "${keys[1]}"
    for _ in $(seq $((seconds * 10))); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        echo "still running $seconds s after File > Exit" >&2
        return 1
    fi
    wait "$pid" || status=$?
    if [ "$status" -ne 0 ]; then
        echo "exit status $status after File > Exit" >&2
        return 1
    fi
}
