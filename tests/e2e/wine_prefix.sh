# shellcheck shell=bash
# The Wine prefix of the scripts that run the Windows build, which source this file.
# open_wine_prefix uses the prefix that WINEPREFIX names, booting it there if it is new, so
# that a caller can give several scripts one prefix and Wine starts once; without WINEPREFIX it
# makes one in a temporary directory, which close_wine_prefix removes. Sourcing it sets
# WINEDEBUG, and keeps Wine from installing Mono and Gecko, which the game does not need, and
# from copying Start-menu shortcuts into the desktop's menus outside the prefix.
# shellcheck disable=SC2034  # wine_boot_seconds is read by the scripts that source this file

export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wine_prefix_owned=0
wine_boot_seconds=0

# open_wine_prefix LOG: boots the prefix, if it is new, with the output in LOG, in the X
# display of DISPLAY (Wine's first process picks the display for its session). Every prefix
# is told to leave its windows unmanaged: Wine then draws the caption and frame itself, so
# that the X window is the whole Win32 window and its geometry is the outer size that the
# program set. Fails when Wine does not start within its bound.
open_wine_prefix() {
    local log=$1 start
    if [ -z "${WINEPREFIX:-}" ]; then
        WINEPREFIX=$(mktemp -d)
        export WINEPREFIX
        wine_prefix_owned=1
    fi
    if [ -f "$WINEPREFIX/system.reg" ]; then
        echo "wine: the prefix in WINEPREFIX is booted already" >"$log"
    else
        start=$(date +%s)
        timeout 150 wineboot -i >"$log" 2>&1 || return 1
        wine_boot_seconds=$(($(date +%s) - start))
    fi
    timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >>"$log" 2>&1
}

# wine_console PROGRAM [ARGS...]: runs a Windows console program under Wine and prints its
# output with the CRs taken out. Its standard handles are /dev/null and files, as in the
# parity runs, whatever the caller's are: given CI's error stream and a pipe, the analyser
# once ended with status 1 having written nothing, where the parity runs' files worked.
# What the program says on its error stream is shown when it fails.
wine_console() {
    local output errors status=0
    output=$(mktemp) errors=$(mktemp)
    wine "$@" </dev/null >"$output" 2>"$errors" || status=$?
    tr -d '\r' <"$output"
    if [ "$status" -ne 0 ]; then
        echo "wine $1 exited with $status; its error stream:" >&2
        sed 's/^/  /' "$errors" >&2
    fi
    rm -f "$output" "$errors"
    return "$status"
}

# Ends every Wine process of the prefix and, if open_wine_prefix made it, removes it.
close_wine_prefix() {
    [ -n "${WINEPREFIX:-}" ] || return 0
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    if [ "$wine_prefix_owned" = 1 ]; then
        rm -rf "$WINEPREFIX"
        wine_prefix_owned=0
    fi
}
