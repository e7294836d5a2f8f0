#!/usr/bin/env bash
# Checks the Windows installer of a cross build under Wine: its version information and icon,
# then for all users and for the current user alone a silent install (/S), the installed files,
# the Start-menu shortcut and the entry in the list of installed programs (wine reg query), the
# installed game started and left from its menu with exit code 0, and a silent uninstall that
# leaves no file, shortcut or registry key behind.
# Usage: windows_installer.sh <windows build dir>
# Reuses the Wine prefix in WINEPREFIX if there is one (tests/e2e/wine_prefix.sh).
set -euo pipefail

build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../e2e/xvfb.sh
source "$here/../e2e/xvfb.sh"
# shellcheck source-path=SCRIPTDIR source=../e2e/game_window.sh
source "$here/../e2e/game_window.sh"
# shellcheck source-path=SCRIPTDIR source=../e2e/wine_prefix.sh
source "$here/../e2e/wine_prefix.sh"

key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Vexapeg'
work=$(mktemp -d)
game_pid=
cleanup() {
    stop_process "$game_pid"
    close_wine_prefix
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

setups=("$build"/vexapeg-*-setup.exe)
if [ ${#setups[@]} -ne 1 ] || [ ! -f "${setups[0]}" ]; then
    echo "FAIL: expected one installer in $build" >&2
    exit 1
fi
setup=${setups[0]}
version=$(basename "$setup" | sed 's/^vexapeg-\(.*\)-setup\.exe$/\1/')
echo "$(basename "$setup"): $(stat -c %s "$setup") bytes"
file -b "$setup" | grep -q '^PE32+ executable (GUI)' || fail "the installer is not a 64-bit GUI program"

# The version block's strings (UTF-16 in the resource) and every picture of the program's icon.
python3 - "$setup" "$here/../../res/vexapeg.ico" "$version" <<'EOF' || fail "version information or icon missing"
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

start_xvfb "$work" wine 1024x768x24 || {
    echo "FAIL: Xvfb did not start" >&2
    exit 1
}
export DISPLAY=$xvfb_display
open_wine_prefix "$work/wineboot.log" || {
    echo "FAIL: Wine did not start (see the log below)" >&2
    cat "$work/wineboot.log" >&2
    exit 1
}

unix_path() { winepath -u "$1" 2>/dev/null | tr -d '\r'; }

# Prints "NAME TYPE VALUE" for each value of the key under ROOT (HKLM or HKCU); fails if the
# key is not there.
reg_values() {
    wine reg query "$1\\$key" 2>/dev/null | tr -d '\r' |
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
        [ "$(type_of "$name")" = REG_SZ ] || fail "$mode: $name is not a string value"
    done
    for name in EstimatedSize NoModify NoRepair; do
        [ "$(type_of "$name")" = REG_DWORD ] || fail "$mode: $name is not a DWORD value"
    done
    dir=$(value_of InstallLocation)
    case $mode in
        AllUsers) [[ $dir == 'C:\Program Files\Vexapeg' ]] ;;
        CurrentUser) [[ $dir == *'\AppData\Local\Programs\Vexapeg' ]] ;;
    esac || fail "$mode: installed in '$dir'"
    [ "$(value_of DisplayName)" = Vexapeg ] || fail "$mode: DisplayName"
    [ "$(value_of DisplayVersion)" = "$version" ] || fail "$mode: DisplayVersion"
    [ "$(value_of Publisher)" = "The Vexapeg project" ] || fail "$mode: Publisher"
    [ "$(value_of DisplayIcon)" = "$dir\\vexapeg.exe,0" ] || fail "$mode: DisplayIcon"
    [ "$(value_of UninstallString)" = "\"$dir\\uninstall.exe\" /$mode" ] ||
        fail "$mode: UninstallString"
    [ "$(value_of QuietUninstallString)" = "\"$dir\\uninstall.exe\" /$mode /S" ] ||
        fail "$mode: QuietUninstallString"
    [ "$(value_of NoModify)" = 0x1 ] || fail "$mode: NoModify"
    [ "$(value_of NoRepair)" = 0x1 ] || fail "$mode: NoRepair"
}

# The installed files, as the zip holds them, and the size the entry gives them (in KiB).
check_files() {
    local files name kib
    files=$(cd "$unix_dir" && find . -type f | sed 's#^\./##' | sort | tr '\n' ' ')
    [ "$files" = "README.txt uninstall.exe vexapeg-selfplay.exe vexapeg.exe " ] ||
        fail "$mode: installed files: $files"
    for name in README.txt vexapeg.exe vexapeg-selfplay.exe; do
        cmp -s "$unix_dir/$name" "$build/packaging/zip/$name" ||
            fail "$mode: $name differs from the zip's"
    done
    kib=$(($(du -b -c "$unix_dir"/* | tail -n 1 | cut -f 1) / 1024))
    [ $(($(value_of EstimatedSize))) -eq "$kib" ] ||
        fail "$mode: EstimatedSize $(value_of EstimatedSize), the files take $kib KiB"
}

# The shortcut in the Start menu of all users or of the user, to the installed game; sets
# shortcut to its path.
check_shortcut() {
    local programs='C:\ProgramData\Microsoft\Windows\Start Menu\Programs'
    [ "$mode" = CurrentUser ] &&
        programs="$(wine cmd /c echo %APPDATA% | tr -d '\r')\\Microsoft\\Windows\\Start Menu\\Programs"
    shortcut=$(unix_path "$programs")/Vexapeg.lnk
    if [ ! -f "$shortcut" ]; then
        fail "$mode: no shortcut $shortcut"
    elif ! grep -qaF 'vexapeg.exe' "$shortcut"; then
        fail "$mode: the shortcut does not point to vexapeg.exe"
    fi
}

# The installed game, started and left from its menu.
check_game() {
    local window
    wine "$dir\\vexapeg.exe" >"$work/game-$mode.log" 2>&1 &
    game_pid=$!
    window=$(wait_for_window '^Vexapeg$' "$game_pid" 30) || true
    if [ -z "$window" ]; then
        fail "$mode: the installed game showed no window"
    elif exit_from_menu "$window" "$game_pid" 20; then
        game_pid=
        echo "  the installed game started and ended from its menu with exit code 0"
    else
        fail "$mode: the installed game did not end with exit code 0 after File > Exit"
    fi
    stop_process "$game_pid"
    game_pid=
}

# check_mode MODE ROOT OTHER_ROOT: MODE is AllUsers or CurrentUser, ROOT the registry root it
# writes to, OTHER_ROOT the one it must leave alone. Installs, checks, uninstalls.
check_mode() {
    local root=$2 other=$3 status=0 before=$failures
    mode=$1
    echo "== /S /$mode"
    wine "$setup" /S "/$mode" >"$work/setup-$mode.log" 2>&1 || fail "$mode: the installer exited with $?"
    values=$(reg_values "$root") || {
        fail "$mode: no key $root\\$key"
        return
    }
    reg_values "$other" >/dev/null && fail "$mode: the installer wrote $other\\$key too"
    awk '{ print "  " $0 }' <<<"$values"
    check_entry
    unix_dir=$(unix_path "$dir")
    check_files
    check_shortcut
    check_game

    # The silent uninstall, as the entry gives it.
    wine "$dir\\uninstall.exe" "/$mode" /S >"$work/uninstall-$mode.log" 2>&1 || status=$?
    [ "$status" -eq 0 ] || fail "$mode: the uninstaller exited with $status"
    gone "$unix_dir" || fail "$mode: $unix_dir is still there: $(find "$unix_dir" | tr '\n' ' ')"
    gone "$shortcut" || fail "$mode: the shortcut is still there"
    reg_values "$root" >/dev/null && fail "$mode: $root\\$key is still there"
    if [ "$failures" -eq "$before" ]; then
        echo "  installed, checked and removed without a trace"
    fi
}

mode='' values='' dir='' unix_dir='' shortcut=''
check_mode AllUsers HKLM HKCU
check_mode CurrentUser HKCU HKLM

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "all installer checks passed"
