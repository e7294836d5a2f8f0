#!/usr/bin/env bash
# Checks the Windows installer of a cross build under Wine: its version information and icon,
# then for all users and for the current user alone a silent install (/S), the installed files,
# the Start-menu shortcut and the entry in the list of installed programs (wine reg query), the
# installed game started and left from its menu with exit code 0, and a silent uninstall that
# leaves no file, shortcut or registry key behind (on drive C, nothing but the uninstaller's
# own copy, which it runs from the temporary folder). With the installed game running, a silent
# upgrade and a silent uninstall fail and change nothing. Last, a per-user install into a folder
# given with /D=, removed by the uninstaller started with no mode (as a double-click starts it).
# Usage: windows_installer.sh <windows build dir>
# Reuses the Wine prefix in WINEPREFIX if there is one (tests/e2e/wine_prefix.sh).
set -euo pipefail

build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../e2e/common.sh
source "$here/../e2e/common.sh"
# shellcheck source-path=SCRIPTDIR source=../e2e/wine_prefix.sh
source "$here/../e2e/wine_prefix.sh"

key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Vexapeg'
game_pid=
at_exit close_wine_prefix
stop_at_exit game_pid

setups=("$build"/vexapeg-*-setup.exe)
if [ ${#setups[@]} -ne 1 ] || [ ! -f "${setups[0]}" ]; then
    note_failure "expected one installer in $build"
fi
setup=${setups[0]}
version=$(basename "$setup" | sed 's/^vexapeg-\(.*\)-setup\.exe$/\1/')
echo "$(basename "$setup"): $(stat -c %s "$setup") bytes"
file -b "$setup" | grep -q '^PE32+ executable (GUI)' || note_failure "the installer is not a 64-bit GUI program"

# The version block's strings (UTF-16 in the resource) and every picture of the program's icon.
python3 - "$setup" "$here/../../res/vexapeg.ico" "$version" <<'EOF' || note_failure "version information or icon missing"
import struct, sys
data = open(sys.argv[1], "rb").read()
for text in ("ProductVersion", sys.argv[3], "The Vexapeg project", "LegalCopyright"):
    if text.encode("utf-16-le") + b"\0\0" not in data:
        sys.exit(f"no version string {text!r}")
ico = open(sys.argv[2], "rb").read()
count = struct.unpack("<HHH", ico[:6])[2]
for i in range(count):
    size, offset = struct.unpack("<II", ico[6 + 16 * i + 8:6 + 16 * i + 16])
    if ico[offset:offset + size] not in data:
        sys.exit(f"icon picture {i} not in the installer")
print(f"version strings and the icon's {count} pictures found")
EOF

start_xvfb "$work" wine 1024x768x24 || fail "Xvfb did not start"
export DISPLAY=$xvfb_display
show_on_failure "$work/wineboot.log" "Wine's start"
open_wine_prefix "$work/wineboot.log" || fail "Wine did not start"

# The Linux path of a path on drive C, as find shows it: C:\a\b is $WINEPREFIX/drive_c/a/b.
unix_path() {
    local path=${1#[Cc]:}
    echo "$WINEPREFIX/drive_c${path//\\//}"
}

# Prints "NAME TYPE VALUE" for each value of the key under ROOT (HKLM or HKCU); fails if the
# key is not there.
reg_values() {
    wine_console reg query "$1\\$key" 2>/dev/null |
        awk '$2 ~ /^REG_/ { name = $1; type = $2; $1 = ""; $2 = ""; sub(/^  */, ""); print name, type, $0 }'
}

# Waits (bounded) until PATH is gone; the uninstaller runs a copy of itself and returns first.
gone() {
    for _ in $(seq 100); do
        [ -e "$1" ] || return 0
        sleep 0.1
    done
    return 1
}

# The value NAME of the entry last read (values), and its type.
value_of() { awk -v n="$1" '$1 == n { $1 = ""; $2 = ""; sub(/^  */, ""); print }' <<<"$values"; }
type_of() { awk -v n="$1" '$1 == n { print $2 }' <<<"$values"; }

# The entry in the list of installed programs, all its values; sets dir to the install folder.
check_entry() {
    local name
    for name in DisplayName DisplayVersion Publisher DisplayIcon UninstallString \
        QuietUninstallString; do
        [ "$(type_of "$name")" = REG_SZ ] || note_failure "$mode: $name is not a string value"
    done
    for name in EstimatedSize NoModify NoRepair; do
        [ "$(type_of "$name")" = REG_DWORD ] || note_failure "$mode: $name is not a DWORD value"
    done
    dir=$(value_of InstallLocation)
    case $mode:$folder in
        AllUsers:) [[ $dir == 'C:\Program Files\Vexapeg' ]] ;;
        CurrentUser:) [[ $dir == *'\AppData\Local\Programs\Vexapeg' ]] ;;
        *) [[ $dir == "$folder" ]] ;;
    esac || note_failure "$mode: installed in '$dir'"
    [ "$(value_of DisplayName)" = Vexapeg ] || note_failure "$mode: DisplayName"
    [ "$(value_of DisplayVersion)" = "$version" ] || note_failure "$mode: DisplayVersion"
    [ "$(value_of Publisher)" = "The Vexapeg project" ] || note_failure "$mode: Publisher"
    [ "$(value_of DisplayIcon)" = "$dir\\vexapeg.exe,0" ] || note_failure "$mode: DisplayIcon"
    [ "$(value_of UninstallString)" = "\"$dir\\uninstall.exe\" /$mode" ] ||
        note_failure "$mode: UninstallString"
    [ "$(value_of QuietUninstallString)" = "\"$dir\\uninstall.exe\" /$mode /S" ] ||
        note_failure "$mode: QuietUninstallString"
    [ "$(value_of NoModify)" = 0x1 ] || note_failure "$mode: NoModify"
    [ "$(value_of NoRepair)" = 0x1 ] || note_failure "$mode: NoRepair"
}

# The installed files, as the zip holds them, and the size the entry gives them (in KiB).
check_files() {
    local files name kib
    files=$(cd "$unix_dir" && find . -type f | sed 's#^\./##' | sort | tr '\n' ' ')
    [ "$files" = "README.txt uninstall.exe vexapeg-selfplay.exe vexapeg.exe " ] ||
        note_failure "$mode: installed files: $files"
    for name in README.txt vexapeg.exe vexapeg-selfplay.exe; do
        cmp -s "$unix_dir/$name" "$build/packaging/zip/$name" ||
            note_failure "$mode: $name differs from the zip's"
    done
    kib=$(($(du -b -c "$unix_dir"/* | tail -n 1 | cut -f 1) / 1024))
    [ $(($(value_of EstimatedSize))) -eq "$kib" ] ||
        note_failure "$mode: EstimatedSize $(value_of EstimatedSize), the files take $kib KiB"
}

# The shortcut in the Start menu of all users or of the user, to the installed game; sets
# shortcut to its path.
check_shortcut() {
    local programs='C:\ProgramData\Microsoft\Windows\Start Menu\Programs'
    [ "$mode" = CurrentUser ] &&
        programs="$(wine_console cmd /c echo %APPDATA%)\\Microsoft\\Windows\\Start Menu\\Programs"
    shortcut=$(unix_path "$programs")/Vexapeg.lnk
    if [ ! -f "$shortcut" ]; then
        note_failure "$mode: no shortcut $shortcut"
    elif ! grep -qaF 'vexapeg.exe' "$shortcut"; then
        note_failure "$mode: the shortcut does not point to vexapeg.exe"
    fi
}

# The installed game, started and left from its menu.
check_game() {
    local window
    wine "$dir\\vexapeg.exe" >"$work/game-$mode.log" 2>&1 &
    game_pid=$!
    window=$(wait_for_window '^Vexapeg$' "$game_pid" 30) || true
    if [ -z "$window" ]; then
        note_failure "$mode: the installed game showed no window"
    elif exit_from_menu "$window" "$game_pid" 20; then
        game_pid=
        echo "  the installed game started and ended from its menu with exit code 0"
    else
        note_failure "$mode: the installed game did not end with exit code 0 after File > Exit"
    fi
    stop_process "$game_pid"
    game_pid=
}

# What an install has put in place: the files with their sizes and times, the shortcut and the
# entry.
installed_state() {
    find "$unix_dir" -printf '%P %s %T@\n' 2>/dev/null | sort
    ls -l --time-style=+%s "$shortcut" 2>/dev/null
    reg_values "$root" 2>/dev/null
}

# Waits (bounded) until no copy of the uninstaller runs from the temporary folder.
uninstaller_copy_ended() {
    for _ in $(seq 100); do
        pgrep -f '~nsu[0-9A-F]*\.tmp' >/dev/null || return 0
        sleep 0.1
    done
    return 1
}

# With the installed game running, a silent upgrade and a silent uninstall end with a non-zero
# exit code and change nothing, and the installer started without /S asks for the game to be
# closed. The uninstaller as the entry starts it hands over to its copy in
# the temporary folder and returns at once; run in place (_?=) it gives the exit code, which
# is 2.
check_running_game() {
    local window before status
    wine "$dir\\vexapeg.exe" >"$work/running-$mode.log" 2>&1 &
    game_pid=$!
    window=$(wait_for_window '^Vexapeg$' "$game_pid" 30) || {
        note_failure "$mode: the installed game showed no window"
        return
    }
    before=$(installed_state)
    status=0
    wine "$setup" /S "/$mode" >>"$work/running-$mode.log" 2>&1 || status=$?
    [ "$status" -eq 2 ] || note_failure "$mode: a silent upgrade over the running game exited with $status"
    # _?= takes the rest of the command line unquoted, spaces and all: a batch file gives it so.
    printf '@"%s\\uninstall.exe" /S _?=%s\r\n@exit /b %%errorlevel%%\r\n' "$dir" "$dir" \
        >"$work/in-place.bat"
    status=0
    wine cmd /c "Z:${work//\//\\}\\in-place.bat" >>"$work/running-$mode.log" 2>&1 || status=$?
    [ "$status" -eq 2 ] || note_failure "$mode: a silent uninstall beside the running game exited with $status"
    wine "$dir\\uninstall.exe" "/$mode" /S >>"$work/running-$mode.log" 2>&1 || true
    # Not silent, the installer asks for the game to be closed; Cancel (Esc) leaves with 2.
    local setup_pid box
    wine "$setup" "/$mode" >>"$work/running-$mode.log" 2>&1 &
    setup_pid=$!
    if box=$(wait_for_window '^Vexapeg .* Setup$' "$setup_pid" 20); then
        xdotool windowfocus "$box" 2>/dev/null || true
        sleep 0.2
        xdotool key Escape
    else
        note_failure "$mode: the installer did not ask for the running game to be closed"
    fi
    status=0
    wait "$setup_pid" || status=$?
    [ "$status" -eq 2 ] || note_failure "$mode: the installer's Cancel beside the running game exited with $status"
    sleep 0.5
    uninstaller_copy_ended || note_failure "$mode: the uninstaller's copy is still running"
    if [ "$(installed_state)" != "$before" ]; then
        note_failure "$mode: changed while the game ran: $(diff <(echo "$before") <(installed_state) | tr '\n' ' ')"
    fi
    if exit_from_menu "$window" "$game_pid" 20; then
        echo "  with the game running, the installer asked for it to be closed; a silent upgrade" \
            "and uninstall failed and changed nothing"
    else
        note_failure "$mode: the game did not end with exit code 0 after File > Exit"
    fi
    game_pid=
}

# Nothing on drive C that was not there before the install, but for the uninstaller's copy in
# the user's temporary folder: the uninstaller runs from there so that it can remove its own
# folder, and NSIS leaves the copy for the system to delete. Waits (bounded) until the copy
# has ended.
new_paths() { find "$WINEPREFIX/drive_c" | sort | comm -13 "$work/before-$mode" -; }
check_nothing_left() {
    local left
    for _ in $(seq 100); do
        new_paths | grep -Ev "^$temp/~nsu[0-9A-F]*\.tmp(/Un\.exe)?$" >"$work/left-$mode" || true
        [ -s "$work/left-$mode" ] || return 0
        sleep 0.1
    done
    left=$(tr '\n' ' ' <"$work/left-$mode")
    note_failure "$mode: left on drive C: $left"
}

# check_mode MODE ROOT OTHER_ROOT [FOLDER]: MODE is AllUsers or CurrentUser, ROOT the registry
# root it writes to, OTHER_ROOT the one it must leave alone. Installs (into FOLDER with /D= if
# given), checks, uninstalls (with no mode on the command line if FOLDER is given).
check_mode() {
    local other=$3 status=0 before=$failures
    mode=$1 root=$2 folder=${4:-}
    local options=(/S "/$mode") uninstall=("/$mode" /S)
    if [ -n "$folder" ]; then
        options+=("/D=$folder")
        uninstall=(/S)
    fi
    echo "== ${options[*]}"
    find "$WINEPREFIX/drive_c" | sort >"$work/before-$mode"
    wine "$setup" "${options[@]}" >"$work/setup-$mode.log" 2>&1 || note_failure "$mode: the installer exited with $?"
    values=$(reg_values "$root") || {
        note_failure "$mode: no key $root\\$key"
        return
    }
    reg_values "$other" >/dev/null && note_failure "$mode: the installer wrote $other\\$key too"
    awk '{ print "  " $0 }' <<<"$values"
    check_entry
    unix_dir=$(unix_path "$dir")
    check_files
    check_shortcut
    check_game
    [ -n "$folder" ] || check_running_game

    # The silent uninstall, as the entry gives it.
    wine "$dir\\uninstall.exe" "${uninstall[@]}" >"$work/uninstall-$mode.log" 2>&1 || status=$?
    [ "$status" -eq 0 ] || note_failure "$mode: the uninstaller exited with $status"
    gone "$unix_dir" || note_failure "$mode: $unix_dir is still there: $(find "$unix_dir" | tr '\n' ' ')"
    gone "$shortcut" || note_failure "$mode: the shortcut is still there"
    reg_values "$root" >/dev/null && note_failure "$mode: $root\\$key is still there"
    check_nothing_left
    if [ "$failures" -eq "$before" ] && [ -z "$(new_paths)" ]; then
        echo "  installed, checked and removed; nothing new on drive C"
    elif [ "$failures" -eq "$before" ]; then
        echo "  installed, checked and removed; new on drive C only the uninstaller's copy:" \
            "$(new_paths | sed "s#^$WINEPREFIX/drive_c#C:#" | tr '\n' ' ')"
    fi
}

mode='' root='' folder='' values='' dir='' unix_dir='' shortcut=''
temp=$(unix_path "$(wine_console cmd /c echo %TEMP%)")
check_mode AllUsers HKLM HKCU
check_mode CurrentUser HKCU HKLM
check_mode CurrentUser HKCU HKLM 'C:\VexTest'

finish_checks "all installer checks passed"
