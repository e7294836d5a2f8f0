# shellcheck shell=bash
# What the end-to-end and packaging scripts share; each sources this file alone. Sourcing it
# makes the scratch directory $work and the EXIT trap that stops what the script started
# (stop_at_exit, at_exit), the X servers and removes $work; it gives two ways to fail (fail
# ends the script, showing the logs named with show_on_failure; note_failure counts a failed
# check and goes on, finish_checks reports the count) and wait_for_origin, which polls for a
# window's client origin on the screen. It brings in xvfb.sh and game_window.sh.
# shellcheck disable=SC2034  # work, ox and oy are read by the scripts that source this file

# The scripts that source this file stand one or two folders beside tests/e2e, or in bench/.
# shellcheck source-path=SCRIPTDIR/../e2e source-path=SCRIPTDIR/../../e2e source-path=SCRIPTDIR/../tests/e2e source=xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
# shellcheck source-path=SCRIPTDIR/../e2e source-path=SCRIPTDIR/../../e2e source-path=SCRIPTDIR/../tests/e2e source=game_window.sh
source "$(dirname "${BASH_SOURCE[0]}")/game_window.sh"

work=$(mktemp -d)
exit_commands=()
failure_logs=()
failures=0

# at_exit COMMAND: a command line run at exit, before the X servers stop; the last one
# registered runs first.
at_exit() {
    exit_commands=("$*" "${exit_commands[@]}")
}
# stop_at_exit VARIABLE: at exit, stops the program whose process id VARIABLE then holds (a
# script empties it once the program has ended on its own).
stop_at_exit() {
    at_exit "stop_process \"\${$1:-}\""
}

run_exit_commands() {
    local command
    for command in "${exit_commands[@]}"; do
        eval "$command"
    done
    stop_xvfb
    rm -rf "$work"
}
trap run_exit_commands EXIT

# show_on_failure FILE LABEL: fail shows FILE under "--- LABEL", in the order registered.
show_on_failure() {
    failure_logs+=("$1" "$2")
}

# fail MESSAGE: says "FAIL: MESSAGE" on stderr, shows the registered logs, and ends the script.
fail() {
    local i
    echo "FAIL: $*" >&2
    for ((i = 0; i < ${#failure_logs[@]}; i += 2)); do
        echo "--- ${failure_logs[i + 1]}" >&2
        cat "${failure_logs[i]}" >&2 || true
    done
    exit 1
}

# note_failure MESSAGE: says "FAIL: MESSAGE" on stderr and counts it; the script goes on.
note_failure() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# finish_checks MESSAGE: ends the script with status 1 saying how many checks failed, if any
# did; otherwise prints MESSAGE.
finish_checks() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures check(s) failed" >&2
        exit 1
    fi
    echo "$1"
}

# wait_for_origin COMMAND [ARGS...]: runs the command up to 100 times, 0.1 s apart, until it
# prints a client origin "X,Y"; then sets ox and oy and says where the origin is. Fails when
# it never does.
wait_for_origin() {
    local origin=''
    for _ in $(seq 100); do
        origin=$("$@") || true
        [ -n "$origin" ] && break
        sleep 0.1
    done
    [ -n "$origin" ] || return 1
    ox=${origin%,*}
    oy=${origin#*,}
    echo "client origin on the screen: $ox,$oy"
}
