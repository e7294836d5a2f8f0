#!/usr/bin/env bash
# Checks the Windows zip of a cross build: exactly the two programs and the README, programs
# that need no DLL beyond Windows' own, and both of them run under Wine from the unpacked zip
# (the analyser plays one game, the game opens its window and ends from its menu).
# Usage: windows_zip.sh <windows build dir>
# Reuses the Wine prefix in WINEPREFIX if there is one (tests/e2e/wine_prefix.sh).
set -euo pipefail

build=$(cd "$1" && pwd)
# shellcheck source-path=SCRIPTDIR source=../e2e/common.sh
source "$(dirname "$0")/../e2e/common.sh"
# shellcheck source-path=SCRIPTDIR source=../e2e/wine_prefix.sh
source "$(dirname "$0")/../e2e/wine_prefix.sh"
game_pid=
at_exit close_wine_prefix
stop_at_exit game_pid

zips=("$build"/vexapeg-*-windows.zip)
if [ ${#zips[@]} -ne 1 ] || [ ! -f "${zips[0]}" ]; then
    fail "expected one zip in $build"
fi
zip=${zips[0]}
echo "$(basename "$zip"): $(stat -c %s "$zip") bytes"
unzip -tq "$zip" >/dev/null || note_failure "the zip is damaged"
unzip -Z1 "$zip" | sort >"$work/actual"
printf '%s\n' README.txt vexapeg-selfplay.exe vexapeg.exe >"$work/expected"
diff -u "$work/expected" "$work/actual" || note_failure "the zip's files differ (- expected, + packed)"
unzip -v "$zip" | sed -n '1,/^---/d;/^---/q;p' | awk '{print $1, $NF}' | sed 's/^/  /'

dir=$work/unpacked
unzip -q "$zip" -d "$dir"
readme=$dir/README.txt
if [ -f "$readme" ]; then
    # Every line ends in CR LF, for Notepad; the version is the one the game reports.
    [ "$(grep -c $'\r$' "$readme")" -eq "$(wc -l <"$readme")" ] ||
        note_failure "README.txt has lines that end in a bare LF"
    grep -q 'Vexapeg 1\.01' "$readme" || note_failure "README.txt does not name version 1.01"
    ! grep -q '@[A-Z_]*@' "$readme" || note_failure "README.txt has an unreplaced @VARIABLE@"
fi

# The programs must run alone: Windows' own DLLs and the C runtime that comes with Windows.
system_dlls='^(kernel32|user32|gdi32|msvcrt|advapi32|shell32|comctl32|comdlg32|ole32|ws2_32'
system_dlls+='|api-ms-win-[a-z0-9-]+)\.dll$'
for exe in vexapeg.exe vexapeg-selfplay.exe; do
    [ -f "$dir/$exe" ] || continue
    file -b "$dir/$exe" | grep -q '^PE32+ executable' || note_failure "$exe is not a 64-bit PE executable"
    x86_64-w64-mingw32-objdump -t "$dir/$exe" | grep -q '^\[' && note_failure "$exe is not stripped"
    for dll in $(x86_64-w64-mingw32-objdump -p "$dir/$exe" | sed -n 's/^\s*DLL Name: //p'); do
        grep -Eqi "$system_dlls" <<<"$dll" || note_failure "$exe needs $dll, which Windows does not have"
    done
done
file -b "$dir/vexapeg.exe" | grep -q '(GUI)' || note_failure "vexapeg.exe is not a GUI program"
file -b "$dir/vexapeg-selfplay.exe" | grep -q '(console)' ||
    note_failure "vexapeg-selfplay.exe is not a console program"

# Wine's first process picks the display for the whole session, so the X server comes first.
start_xvfb "$work" wine 1024x768x24 || fail "Xvfb did not start"
export DISPLAY=$xvfb_display

echo "== Wine: vexapeg-selfplay.exe"
open_wine_prefix "$work/wineboot.log" || note_failure "Wine did not start: $(tail -n 3 "$work/wineboot.log")"
echo "wineboot: $wine_boot_seconds s"
output=$(cd "$dir" && wine_console vexapeg-selfplay.exe --seed 1 --secret 1234) ||
    note_failure "vexapeg-selfplay.exe exited with $?"
echo "$output" | sed 's/^/  /'
[ "$(tail -n 1 <<<"$output")" = solved=5 ] || note_failure "vexapeg-selfplay.exe does not print solved=5"

echo "== Wine: vexapeg.exe"
(cd "$dir" && exec wine vexapeg.exe) >"$work/game.log" 2>&1 &
game_pid=$!
window=$(wait_for_window '^Vexapeg$' "$game_pid" 60) || true
if [ -z "$window" ]; then
    cat "$work/game.log" >&2
    note_failure "no window 'Vexapeg' appeared"
elif exit_from_menu "$window" "$game_pid" 20; then
    game_pid=
else
    cat "$work/game.log" >&2
    note_failure "vexapeg.exe did not end with status 0 after File > Exit"
fi

finish_checks "all zip checks passed"
