#!/usr/bin/env bash
# CPU per mouse move and move-to-pixels latency of a peg drag in the game, beside the Qt
# yardstick (bench/qt_anchor.cpp) doing the same drag, both in one Xvfb server. The two
# programs take turns run by run (game, yardstick, game, ...), so that drift on a shared
# machine falls on both; each run is a fresh process driven by bench/drag_driver.cpp.
# With a second build dir, that build's game joins the turns as "other", to set two versions
# of the game side by side in one run.
# Usage: bench/drag.sh <build dir> [runs per program] [moves] [other build dir]
set -euo pipefail

build=$1
runs=${2:-6}
moves=${3:-300}
other=${4:-}
here=$(dirname "$0")
# shellcheck source-path=SCRIPTDIR source=../tests/e2e/common.sh
source "$here/../tests/e2e/common.sh"
program_pid=
stop_at_exit program_pid

start_xvfb "$work" drag 1024x768x24
export DISPLAY=$xvfb_display QT_QPA_PLATFORM=xcb

driver="$build/bench/drag_driver"
# name, program, window title, press point in window coordinates (the game: its red palette
# peg; the yardstick: anywhere in its canvas).
names=(game anchor)
programs=("$build/vexapeg" "$build/bench/qt_anchor")
titles=(Vexapeg Anchor)
presses=("36 89" "36 89")
if [ -n "$other" ]; then
    names+=(other)
    programs+=("$other/vexapeg")
    titles+=(Vexapeg)
    presses+=("36 89")
fi

run_one() {
    local i=$1 window
    "${programs[$i]}" >/dev/null 2>"$work/${names[$i]}.err" &
    program_pid=$!
    window=$(wait_for_window "^${titles[$i]}\$" "$program_pid" 10)
    sleep 0.3
    # shellcheck disable=SC2086  # the press point is two words
    "$driver" "$window" "$program_pid" ${presses[$i]} "$moves" >>"$work/${names[$i]}.runs"
    stop_process "$program_pid"
    program_pid=
}

for _ in $(seq "$runs"); do
    for i in "${!names[@]}"; do
        run_one "$i"
    done
done

# median FILE FIELD: the median of one named field over the runs in FILE.
median() {
    awk -v f="$2" '{ for (i = 1; i < NF; ++i) if ($i == f) print $(i + 1) }' "$1" |
        sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}
for n in "${names[@]}"; do
    echo "-- $n, $runs runs of $moves moves"
    cat "$work/$n.runs"
done
# report NAME: the medians of one game's runs beside the yardstick's, and their ratio.
report() {
    printf '%-30s %10s %10s %7s\n' "figure" "$1" anchor ratio
    for f in cpu_per_move_ms latency_median_ms latency_mean_ms; do
        g=$(median "$work/$1.runs" "$f")
        a=$(median "$work/anchor.runs" "$f")
        printf '%-30s %10.3f %10.3f %6.2fx\n' "median $f" "$g" "$a" \
            "$(awk -v g="$g" -v a="$a" 'BEGIN { print g / a }')"
    done
}
report game
if [ -n "$other" ]; then report other; fi
