# shellcheck shell=bash
# X servers for the end-to-end scripts, which source this file: start_xvfb starts an Xvfb on
# a free display and waits until it takes clients, stop_xvfb stops every one started here, and
# stop_process ends one program a script started. Sourcing it also makes Ctrl-C and TERM end
# the script through its EXIT trap, which is where each script stops what it started.
# shellcheck disable=SC2034  # xvfb_display is read by the scripts that source this file

xvfb_pids=()
xvfb_display=''

# start_xvfb DIR NAME [SCREEN]: one screen of SCREEN (800x600x24 unless given), the server's
# log in DIR/xvfb-NAME.log. Xvfb picks a free display itself and writes its number once it is
# ready; sets xvfb_display to ":N". Fails, showing the log's end, when the server ends first
# or takes more than 10 s.
start_xvfb() {
    local dir=$1 name=$2 screen=${3:-800x600x24}
    local number_file="$dir/xvfb-$name.display" pid number
    : >"$number_file"
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$number_file" \
        >"$dir/xvfb-$name.log" 2>&1 &
    pid=$!
    xvfb_pids+=("$pid")
    for _ in $(seq 200); do
        # The number is whole once its line has ended.
        number=$(tr -cd '0-9' <"$number_file")
        if [ -n "$number" ] && [ -z "$(tail -c 1 "$number_file")" ]; then
            xvfb_display=":$number"
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    echo "Xvfb did not start; the end of $dir/xvfb-$name.log:" >&2
    tail -n 5 "$dir/xvfb-$name.log" >&2
    return 1
}

# stop_process PID: ends a program this shell started in the background, if it still runs,
# and waits until it has gone. An empty PID does nothing.
stop_process() {
    [ -n "$1" ] || return 0
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

# Stops every server start_xvfb started.
stop_xvfb() {
    local pid
    for pid in "${xvfb_pids[@]}"; do
        stop_process "$pid"
    done
    xvfb_pids=()
}

trap 'exit 130' INT
trap 'exit 143' TERM
