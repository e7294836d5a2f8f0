#!/usr/bin/env bash
# Start-up figures of the game beside the Qt yardstick (bench/qt_anchor.cpp, a QMainWindow
# with three menus): time from process start to the first frame, and peak resident memory
# until then, with the offscreen plugin and in an Xvfb server. The two programs take turns run
# by run (game, yardstick, game, ...), so that drift on a shared machine falls on both.
# Usage: bench/startup.sh <build dir> [runs per program]
set -euo pipefail

build=$1
runs=${2:-15}
# shellcheck source-path=SCRIPTDIR source=../tests/e2e/common.sh
source "$(dirname "$0")/../tests/e2e/common.sh"

start_xvfb "$work" measure 1024x768x24
export DISPLAY=$xvfb_display VEXAPEG_TICK_COUNT=1

launcher="$build/bench/startup_launcher"
names=(game anchor)
programs=("$build/vexapeg" "$build/bench/qt_anchor")

# median FILE COLUMN
median() {
    cut -d ' ' -f "$2" "$1" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

for platform in offscreen xcb; do
    export QT_QPA_PLATFORM=$platform
    # One warm-up run each, so that the first program measured does not pay for a cold cache.
    for p in "${programs[@]}"; do "$launcher" 1 "$p" >/dev/null; done
    for _ in $(seq "$runs"); do
        for i in 0 1; do
            # One line per run: "<first frame ms> <peak RSS KB>".
            "$launcher" 1 "${programs[$i]}" |
                sed -E 's/.*median +([0-9.]+) ms.*median +([0-9]+) KB.*/\1 \2/' \
                    >>"$work/$platform-${names[$i]}"
        done
    done
    echo "-- $platform, $runs runs each, medians"
    printf '%-8s %16s %16s\n' program "first frame ms" "peak RSS MiB"
    for n in "${names[@]}"; do
        printf '%-8s %16.1f %16.1f\n' "$n" "$(median "$work/$platform-$n" 1)" \
            "$(awk -v k="$(median "$work/$platform-$n" 2)" 'BEGIN { print k / 1024 }')"
    done
    g=$(median "$work/$platform-game" 1)
    a=$(median "$work/$platform-anchor" 1)
    gk=$(median "$work/$platform-game" 2)
    ak=$(median "$work/$platform-anchor" 2)
    awk -v g="$g" -v a="$a" -v gk="$gk" -v ak="$ak" \
        'BEGIN { printf "ratio %.2fx, peak RSS %+.1f MiB\n", g / a, (gk - ak) / 1024 }'
done
