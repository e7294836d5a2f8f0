#!/usr/bin/env bash
# A Qt program started where no display can be opened (none named, an X display or a Wayland
# socket that does not exist) says so in one line of stderr and ends with status 1, instead
# of Qt's abort. Usage: no_display.sh <program>
set -euo pipefail

program=$1
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
failures=0

# check NAME ENV...: runs the program with exactly these display settings.
check() {
    local name=$1 status=0
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" "$@" \
        timeout 20 "$program" </dev/null >"$runtime/out" 2>"$runtime/err" || status=$?
    local lines
    lines=$(wc -l <"$runtime/err")
    if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] ||
        ! grep -q "^$(basename "$program"): no display could be opened" "$runtime/err"; then
        echo "FAIL $name: exit status $status, stderr:" >&2
        cat "$runtime/err" >&2
        failures=$((failures + 1))
    else
        echo "ok $name: $(cat "$runtime/err")"
    fi
}

check "no display named"
check "X display that does not exist" DISPLAY=:9999
check "Wayland socket that does not exist" WAYLAND_DISPLAY=no-such-socket QT_QPA_PLATFORM=wayland
check "both, X11 forced" DISPLAY=:9999 WAYLAND_DISPLAY=no-such-socket QT_QPA_PLATFORM=xcb
[ "$failures" -eq 0 ] || exit 1
echo "PASS"
