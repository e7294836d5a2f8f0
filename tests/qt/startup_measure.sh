#!/usr/bin/env bash
# Start-up figures of the Qt build beside an empty Qt 6 window with a menu bar: time from
# process start to the first frame on the screen, and peak resident memory until then, each
# program run several times in its own Xvfb server (a free display, started and stopped here).
# Usage: tests/qt/startup_measure.sh <build dir> [runs]
set -euo pipefail

build=$1
runs=${2:-15}
# shellcheck source-path=SCRIPTDIR source=../e2e/xvfb.sh
source "$(dirname "$0")/../e2e/xvfb.sh"
work=$(mktemp -d)
cleanup() {
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT

start_xvfb "$work" measure 1024x768x24
export DISPLAY=$xvfb_display
export QT_QPA_PLATFORM=xcb VEXAPEG_TICK_COUNT=1

launcher="$build/tests/qt/startup_launcher"
programs=("$build/tests/qt/empty_qt_window" "$build/tests/qt/qt_demo")
if [ -x "$build/vexapeg" ]; then programs+=("$build/vexapeg"); fi
# One warm-up run each, so that the first program measured does not pay for a cold cache.
for p in "${programs[@]}"; do "$launcher" 1 "$p" >/dev/null; done
for p in "${programs[@]}"; do "$launcher" "$runs" "$p"; done
