#!/usr/bin/env bash
# Runs vexapeg.exe under Wine and the Linux vexapeg, each in an Xvfb of its own, through the
# scenario of wine_scenario.sh; checks the Wine window (633 x 496), the exit codes, the client
# areas pixel for pixel and the games that vexapeg-selfplay plays on both builds.
# Usage: tests/e2e/wine_run.sh WINDOWS_BUILD_DIR NATIVE_BUILD_DIR [OUTPUT_DIR]
# Starts and always stops its own Xvfb servers, wineserver and a temporary Wine prefix.
set -euo pipefail

[ $# -ge 2 ] || {
    echo "usage: $0 WINDOWS_BUILD_DIR NATIVE_BUILD_DIR [OUTPUT_DIR]" >&2
    exit 2
}
win_build=$1
native_build=$2
out=${3:-$win_build/wine-run}
# shellcheck source-path=SCRIPTDIR source=wine_scenario.sh
source "$(dirname "$0")/wine_scenario.sh"
# shellcheck source-path=SCRIPTDIR source=xvfb.sh
source "$(dirname "$0")/xvfb.sh"

started=$(date +%s.%N)
seconds_since() { awk -v a="$1" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }'; }

find_program() {
    find "$1" -name "$2" -type f -perm -u+x -not -path '*/CMakeFiles/*' | sort | head -n 1
}
exe=$(find_program "$win_build" vexapeg.exe)
linux_game=$(find_program "$native_build" vexapeg)
win_selfplay=$(find_program "$win_build" vexapeg-selfplay.exe)
linux_selfplay=$(find_program "$native_build" vexapeg-selfplay)
[ -n "$exe" ] || die "no vexapeg.exe in $win_build"
[ -n "$linux_game" ] || die "no Linux vexapeg in $native_build"
for tool in wine wineboot wineserver Xvfb xdotool import python3 x86_64-w64-mingw32-objdump; do
    command -v "$tool" >/dev/null || die "$tool is not installed (scripts/install-deps)"
done
rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)

# The exe must stand alone: system DLLs only, no MinGW runtime DLLs beside it.
imports=$(x86_64-w64-mingw32-objdump -p "$exe" | awk '/DLL Name:/ { printf "%s ", $3 }')
echo "vexapeg.exe: $(stat -c %s "$exe") bytes, imports: $imports"
for dll in $imports; do
    case ${dll,,} in
        kernel32.dll | user32.dll | gdi32.dll | msvcrt.dll | ucrtbase.dll | api-ms-win-crt-*.dll) ;;
        *) die "vexapeg.exe imports $dll, which is not a system DLL" ;;
    esac
done

app_pid=''
boot_pid=''
prefix=''
cleanup() {
    local status=$?
    trap - EXIT INT TERM
    [ -n "$app_pid" ] && { kill "$app_pid" 2>/dev/null || true; }
    [ -n "$boot_pid" ] && { kill "$boot_pid" 2>/dev/null || true; }
    if [ -n "$prefix" ]; then
        WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
        WINEPREFIX=$prefix wineserver -w 2>/dev/null || true
    fi
    stop_xvfb
    [ -n "$prefix" ] && rm -rf "$prefix"
    exit "$status"
}
trap cleanup EXIT

start_xvfb "$out" windows || die "no X server for the Windows build"
wine_display=${xvfb_display#:}
start_xvfb "$out" linux || die "no X server for the Linux build"
linux_display=${xvfb_display#:}

# Wine starts in a new prefix. Its first start runs while the Linux build plays.
prefix=$(mktemp -d)
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
(
    s=$(date +%s.%N)
    DISPLAY=":$wine_display" timeout 150 wineboot -i >"$out/wineboot.log" 2>&1
    # Unmanaged windows: Wine draws the caption and frame itself, so the X window is the
    # whole Win32 window and its geometry is the outer size that the program set.
    DISPLAY=":$wine_display" timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' \
        /v Managed /d N /f >>"$out/wineboot.log" 2>&1
    seconds_since "$s" >"$out/wineboot.time"
) &
boot_pid=$!

side=linux dir="$out/linux" disp=$linux_display
mkdir -p "$dir"
run_scenario env QT_QPA_PLATFORM=xcb VEXAPEG_TICK_COUNT=20240101 "$linux_game"

wait "$boot_pid" || die "wineboot failed (see $out/wineboot.log)"
boot_pid=''
echo "windows: Wine's first start took $(cat "$out/wineboot.time") s"

# The computer opponent must play the same games on both builds: the same seeds give the same
# guesses, passes and draws. The speed line is left out.
selfplay_games() {
    "$@" --all --seeds 3 && "$@" --seed 4000000000 --secret 6152
}
if [ -n "$win_selfplay" ] && [ -n "$linux_selfplay" ]; then
    DISPLAY=":$wine_display" selfplay_games wine "$win_selfplay" >"$out/selfplay-windows.raw" \
        2>"$out/selfplay-windows.err" || die "vexapeg-selfplay.exe failed (see $out)"
    selfplay_games "$linux_selfplay" >"$out/selfplay-linux.raw" || die "vexapeg-selfplay failed"
    for build in windows linux; do
        tr -d '\r' <"$out/selfplay-$build.raw" | grep -v '^games_per_second=' \
            >"$out/selfplay-$build.txt"
    done
    diff "$out/selfplay-windows.txt" "$out/selfplay-linux.txt" >"$out/selfplay.diff" ||
        die "vexapeg-selfplay plays differently on Windows (see $out/selfplay.diff)"
    echo "core: vexapeg-selfplay plays the same $(head -n 1 "$out/selfplay-linux.txt") on both builds"
else
    echo "core: no vexapeg-selfplay in both builds, its comparison is left out"
fi
wine_started=$(date +%s.%N)
side=windows dir="$out/windows" disp=$wine_display check_frame=1
mkdir -p "$dir"
run_scenario wine "$exe"
echo "windows: the scenario under Wine took $(seconds_since "$wine_started") s"

status=0
python3 "$here/parity_compare.py" compare --out "$out" "$out/windows" "$out/linux" \
    first middrag codeset row0 pegback || status=$?
echo "wine run: $(seconds_since "$started") s in all; screenshots and pictures in $out"
[ "$status" -eq 0 ] || die "the Windows and Linux builds draw different pixels"
echo "wine run: passed"
