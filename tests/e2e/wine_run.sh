#!/usr/bin/env bash
# Plays the scenarios of tests/e2e/scenarios on the Windows build under Wine and on the Linux
# build, each in an Xvfb of its own, with the same tick count; checks the Wine window
# (633 x 496 with its frame), the exit codes, every shot's client area pixel for pixel, and
# the games that vexapeg-selfplay plays on both builds. Each build also plays web_game in
# German (tests/e2e/languages), every shot the same as in its English run, and every dialog
# text of every language must fit its control under Wine (vexapeg-dialog-fit.exe).
# Usage: tests/e2e/wine_run.sh WINDOWS_BUILD_DIR NATIVE_BUILD_DIR [OUTPUT_DIR]
# Starts and always stops its own Xvfb servers and Wine (common.sh's exit trap); reuses the
# Wine prefix in WINEPREFIX if there is one, or makes a temporary one.
set -euo pipefail

[ $# -ge 2 ] || {
    echo "usage: $0 WINDOWS_BUILD_DIR NATIVE_BUILD_DIR [OUTPUT_DIR]" >&2
    exit 2
}
win_build=$1
native_build=$2
out=${3:-$win_build/wine-run}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=common.sh
source "$here/common.sh"
# shellcheck source-path=SCRIPTDIR source=wine_prefix.sh
source "$here/wine_prefix.sh"

# Both builds seed their random source with this tick count.
tick=20240101
# The screen is large enough that a message box, centred on it, leaves the game's client
# area uncovered, so the shot of a game's last frame is the same on both builds.
screen=1600x1200x24

started=$(date +%s.%N)
seconds_since() { awk -v a="$1" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }'; }

find_program() {
    find "$1" -name "$2" -type f -perm -u+x -not -path '*/CMakeFiles/*' | sort | head -n 1
}
exe=$(find_program "$win_build" vexapeg.exe)
tick_exe=$(find_program "$win_build" vexapeg-fixed-tick.exe)
fit_exe=$(find_program "$win_build" vexapeg-dialog-fit.exe)
linux_game=$(find_program "$native_build" vexapeg)
win_selfplay=$(find_program "$win_build" vexapeg-selfplay.exe)
linux_selfplay=$(find_program "$native_build" vexapeg-selfplay)
[ -n "$exe" ] || fail "no vexapeg.exe in $win_build"
[ -n "$linux_game" ] || fail "no Linux vexapeg in $native_build"
for tool in wine wineboot wineserver Xvfb xdotool import convert python3 \
    x86_64-w64-mingw32-objdump; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps)"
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
        *) fail "vexapeg.exe imports $dll, which is not a system DLL" ;;
    esac
done

# The variant's code stays out of the shipped program: its import and the variable's name are
# in vexapeg-fixed-tick.exe, and nowhere in vexapeg.exe.
if [ -n "$tick_exe" ]; then
    for file in "$tick_exe" "$exe"; do
        traces=0
        grep -qw GetEnvironmentVariableA <<<"$(x86_64-w64-mingw32-objdump -p "$file")" &&
            traces=$((traces + 1))
        grep -qa VEXAPEG_TICK_COUNT "$file" && traces=$((traces + 1))
        case $file:$traces in
            "$tick_exe":2 | "$exe":0) ;;
            "$tick_exe":*) fail "$(basename "$file") does not read VEXAPEG_TICK_COUNT" ;;
            *) fail "$(basename "$file") holds the fixed tick count's code" ;;
        esac
    done
    echo "vexapeg.exe: no trace of the fixed tick count (GetEnvironmentVariableA, VEXAPEG_TICK_COUNT)"
fi

linux_pid=''
at_exit close_wine_prefix
stop_at_exit linux_pid

start_xvfb "$out" windows "$screen" || fail "no X server for the Windows build"
wine_display=$xvfb_display
start_xvfb "$out" linux "$screen" || fail "no X server for the Linux build"
linux_display=$xvfb_display

# The scenarios and the Windows program that plays each: the shipped one where no secret code
# is shown, the variant that takes its tick count from VEXAPEG_TICK_COUNT where one is.
scenarios=(first_moves)
programs=("$exe")
if [ -n "$tick_exe" ]; then
    for steps in "$here"/scenarios/*.steps; do
        name=$(basename "$steps" .steps)
        [ "$name" = first_moves ] && continue
        scenarios+=("$name")
        programs+=("$tick_exe")
    done
else
    echo "windows: no vexapeg-fixed-tick.exe in $win_build; only first_moves is played"
fi

# The game in German: the locale variables choose the language on both builds (Wine takes
# its interface language from LC_ALL), set for the program alone, since this machine need not
# have the locale; File > Exit is Datei > Beenden.
german_steps=$here/languages/web_game_de.steps

# The Linux build plays all scenarios while Wine starts and plays them.
(
    for name in "${scenarios[@]}"; do
        DISPLAY=$linux_display "$here/scenario.sh" "$here/scenarios/$name.steps" \
            "$out/$name/linux" env QT_QPA_PLATFORM=xcb VEXAPEG_TICK_COUNT=$tick \
            "$linux_game" || exit 1
    done
    DISPLAY=$linux_display EXIT_MENU_KEYS="alt+d b" "$here/scenario.sh" "$german_steps" \
        "$out/web_game_de/linux" env LC_ALL=de_DE.UTF-8 QT_QPA_PLATFORM=xcb \
        VEXAPEG_TICK_COUNT=$tick "$linux_game" || exit 1
) >"$out/linux.log" 2>&1 &
linux_pid=$!

export DISPLAY=$wine_display
show_on_failure "$out/wineboot.log" "Wine's start"
open_wine_prefix "$out/wineboot.log" || fail "Wine did not start"
echo "windows: Wine's first start took $wine_boot_seconds s"

# The computer opponents, standard and expert, must play the same games on both builds: the
# same seeds give the same guesses, passes and draws. The speed line is left out.
selfplay_games() {
    "$@" --all --seeds 3 && "$@" --seed 4000000000 --secret 6152 &&
        "$@" --computer expert --all --seeds 2 --jobs 3 && "$@" --computer expert --seed 9 --secret 3514
}
if [ -n "$win_selfplay" ] && [ -n "$linux_selfplay" ]; then
    selfplay_games wine "$win_selfplay" >"$out/selfplay-windows.raw" \
        2>"$out/selfplay-windows.err" || fail "vexapeg-selfplay.exe failed (see $out)"
    selfplay_games "$linux_selfplay" >"$out/selfplay-linux.raw" || fail "vexapeg-selfplay failed"
    for build in windows linux; do
        tr -d '\r' <"$out/selfplay-$build.raw" | grep -v '^games_per_second=' \
            >"$out/selfplay-$build.txt"
    done
    diff "$out/selfplay-windows.txt" "$out/selfplay-linux.txt" >"$out/selfplay.diff" ||
        fail "vexapeg-selfplay plays differently on Windows (see $out/selfplay.diff)"
    echo "core: vexapeg-selfplay plays the same $(head -n 1 "$out/selfplay-linux.txt") on both builds"
else
    echo "core: no vexapeg-selfplay in both builds, its comparison is left out"
fi

# Under Wine the window must stand at (0, 0) with the outer size 633 x 496, and Wine must
# draw a frame, a caption and a menu around the client area.
check_frame() {
    local gx gy gw gh ox oy
    read -r gx gy gw gh <"$1/window.txt"
    read -r ox oy _ _ <"$1/client.txt"
    [ "$gx $gy $gw $gh" = "0 0 633 496" ] ||
        fail "windows: window at ($gx, $gy) ${gw} x ${gh}, not at (0, 0) 633 x 496"
    if [ $((ox - gx)) -le 0 ] || [ $((oy - gy)) -le $((ox - gx)) ]; then
        fail "windows: no frame, caption and menu around the client area"
    fi
}

wine_started=$(date +%s.%N)
for i in "${!scenarios[@]}"; do
    name=${scenarios[$i]}
    VEXAPEG_TICK_COUNT=$tick "$here/scenario.sh" "$here/scenarios/$name.steps" \
        "$out/$name/windows" wine "${programs[$i]}" || fail "$name: the Windows build failed"
    check_frame "$out/$name/windows"
done
if [ -n "$tick_exe" ]; then
    VEXAPEG_TICK_COUNT=$tick EXIT_MENU_KEYS="alt+d b" "$here/scenario.sh" "$german_steps" \
        "$out/web_game_de/windows" env LC_ALL=de_DE.UTF-8 wine "$tick_exe" ||
        fail "web_game_de: the Windows build failed"
fi
echo "windows: the scenarios under Wine took $(seconds_since "$wine_started") s"
show_on_failure "$out/linux.log" "the Linux build's runs"
wait "$linux_pid" || fail "the Linux build failed a scenario"
linux_pid=''
cat "$out/linux.log"

status=0
for name in "${scenarios[@]}"; do
    echo "== $name"
    python3 "$here/parity_compare.py" compare --out "$out/$name" \
        "$out/$name/windows" "$out/$name/linux" || status=1
done
# Every dialog text of every language fits its control as Windows lays the dialog out.
if [ -n "$fit_exe" ]; then
    DISPLAY=$wine_display wine "$fit_exe" 2>"$out/dialog-fit.err" | tr -d '\r' || status=1
fi

# German against English on each build: the board has no text, so no pixel may differ.
for build in windows linux; do
    [ -d "$out/web_game_de/$build" ] || continue
    echo "== web_game in German against English, $build"
    python3 "$here/parity_compare.py" compare --out "$out/web_game_de/$build-vs-english" \
        "$out/web_game_de/$build" "$out/web_game/$build" || status=1
done
echo "wine run: $(seconds_since "$started") s in all; shots and pictures in $out"
[ "$status" -eq 0 ] || fail "the Windows and Linux builds draw different pixels"
echo "wine run: passed"
