#!/usr/bin/env bash
# Runs one command on a fresh Xvfb with Qt's xcb platform: the valgrind run of the scripted
# game under a real X server. No session bus is set, so libdbus starts none (its launcher
# would be a forked copy of the program under valgrind). The status is the command's.
#
#   tests/reliability/under_xvfb.sh command [argument...]
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=../e2e/xvfb.sh
source "$(dirname "$0")/../e2e/xvfb.sh"
work=$(mktemp -d)
trap 'stop_xvfb; rm -rf "$work"' EXIT
start_xvfb "$work" under-xvfb 1024x768x24
status=0
DISPLAY=$xvfb_display QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=disabled: "$@" || status=$?
exit "$status"
