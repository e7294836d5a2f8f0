#!/usr/bin/env bash
# Builds the .deb of a configured and built tree with CPack, checks its control fields,
# unpacks it into a scratch root with dpkg -x, checks that every file is where the desktop and
# Debian conventions put it, and runs both programs from there, the game from its desktop entry.
# Usage: deb_package.sh <build dir> <installed bindir, e.g. /usr/games> <source dir>
set -euo pipefail

build=$(cd "$1" && pwd)
bindir=$2
source=$(cd "$3" && pwd)
app_id=org.vexapeg.Vexapeg
icon_sizes=(16 32 48 64 128 256)

# shellcheck source-path=SCRIPTDIR source=../e2e/common.sh
source "$(dirname "$0")/../e2e/common.sh"
game_pid=
stop_at_exit game_pid

echo "== cpack"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log" >&2
    fail "cpack could not build the package"
}
debs=("$work"/out/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    fail "expected one .deb"
fi
deb=${debs[0]}
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "vexapeg_1.01_${arch}.deb" ] || note_failure "package file is $(basename "$deb")"
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes"

echo "== control fields"
field() { dpkg-deb -f "$deb" "$1"; }
check_field() {
    local value
    value=$(field "$1")
    [ "$value" = "$2" ] || note_failure "$1 is '$value', expected '$2'"
}
check_field Package vexapeg
check_field Version 1.01
check_field Section games
check_field Architecture "$arch"
field Maintainer | grep -Eq '^Vexapeg developers <[^@ ]+@[^> ]+>$' ||
    note_failure "Maintainer is '$(field Maintainer)'"
depends=$(field Depends)
echo "Depends: $depends"
# Versioned entries for the C and C++ runtimes and Qt only come from dpkg-shlibdeps.
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
    grep -Eq "(^|, )${package//+/\\+} \(>= [^)]+\)" <<<"$depends" ||
        note_failure "Depends lacks $package (>= ...)"
done
grep -Eq '(^|, )qt6-qpa-plugins(,|$| )' <<<"$depends" || note_failure "Depends lacks qt6-qpa-plugins"
[ "$(field Description | sed -n 2p)" != "" ] || note_failure "Description has no long text"

echo "== unpacked files"
root=$work/root
dpkg -x "$deb" "$root"
expected=(
    "$bindir/vexapeg"
    "$bindir/vexapeg-selfplay"
    "/usr/share/applications/$app_id.desktop"
    "/usr/share/metainfo/$app_id.metainfo.xml"
    "/usr/share/man/man6/vexapeg.6.gz"
    "/usr/share/man/man6/vexapeg-selfplay.6.gz"
    "/usr/share/doc/vexapeg/changelog.gz"
    "/usr/share/doc/vexapeg/copyright"
)
for size in "${icon_sizes[@]}"; do
    expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
printf '%s\n' "${expected[@]}" | sort >"$work/expected"
(cd "$root" && find . ! -type d | sed 's|^\.||' | sort) >"$work/actual"
if ! diff -u "$work/expected" "$work/actual"; then
    note_failure "the package's files differ from the expected list (- expected, + packaged)"
fi
find "$root" -type d ! -perm 755 -printf 'FAIL: directory %P has mode %m\n' | grep . >&2 &&
    failures=$((failures + 1))

for program in vexapeg vexapeg-selfplay; do
    path=$root$bindir/$program
    [ -x "$path" ] || { note_failure "$bindir/$program is not executable"; continue; }
    file -b "$path" | grep -q ', stripped' || note_failure "$program is not stripped"
    # A run path left from the build tree would not exist on another machine.
    if readelf -d "$path" | grep -Eq '\((RPATH|RUNPATH)\)'; then
        note_failure "$program keeps a run path: $(readelf -d "$path" | grep -E 'R(UN)?PATH')"
    fi
done

# Prints "<width> <height>" of a PNG file, or nothing if it is not one.
png_size() {
    local header
    header=$(od -An -tx1 -N24 "$1" | tr -d ' \n')
    [ "${header:0:16}" = 89504e470d0a1a0a ] || return 0
    echo "$((16#${header:32:8})) $((16#${header:40:8}))"
}
for size in "${icon_sizes[@]}"; do
    png=$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
    [ -f "$png" ] || continue
    [ "$(png_size "$png")" = "$size $size" ] ||
        note_failure "the ${size}x$size icon is '$(png_size "$png")' (width height)"
done

gzip -t "$root"/usr/share/man/man6/*.gz "$root/usr/share/doc/vexapeg/changelog.gz" ||
    note_failure "a compressed file is damaged"
for page in vexapeg vexapeg-selfplay; do
    gz=$root/usr/share/man/man6/$page.6.gz
    [ -f "$gz" ] || continue
    warnings=$(zcat "$gz" | groff -man -Tutf8 -ww -z 2>&1) || note_failure "groff failed on $page.6"
    [ -z "$warnings" ] || note_failure "groff warns on $page.6: $warnings"
done

echo "== the entries point at each other"
desktop=$root/usr/share/applications/$app_id.desktop
metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
key() { sed -n "s/^$1=//p" "$desktop"; }
exec_line=$(key Exec | sed 's/ *%[fFuUdDnNickvm]//g')
[ -x "$root$bindir/${exec_line%% *}" ] || note_failure "Exec=$exec_line is not a packaged program"
[ "$(key Icon)" = "$app_id" ] || note_failure "Icon=$(key Icon), expected $app_id"
grep -q "<id>$app_id</id>" "$metainfo" || note_failure "the metainfo's id is not $app_id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    note_failure "the metainfo does not launch $app_id.desktop"
# The screenshot is the published copy of docs/screenshot.png, at the size the metainfo gives.
shot=$(grep -o '<image type="source" width="[0-9]*" height="[0-9]*">[^<]*docs/screenshot.png<' \
    "$metainfo" | sed 's/.*width="\([0-9]*\)" height="\([0-9]*\)".*/\1 \2/')
[ -n "$shot" ] || note_failure "the metainfo shows no docs/screenshot.png with its size"
shot_file=$(png_size "$source/docs/screenshot.png")
[ "$shot_file" = "$shot" ] || note_failure "docs/screenshot.png is '$shot_file', the metainfo says '$shot'"
# The tree check also finds the desktop entry that the metainfo launches.
appstreamcli validate-tree --no-net --strict "$root" >"$work/tree.log" 2>&1 ||
    { cat "$work/tree.log" >&2; note_failure "appstreamcli validate-tree fails on the unpacked tree"; }

echo "== vexapeg-selfplay from the unpacked tree"
selfplay=$root$bindir/vexapeg-selfplay
help=$("$selfplay" --help) || note_failure "vexapeg-selfplay --help exits with $?"
grep -q '^Usage:' <<<"$help" || note_failure "--help prints no usage"
page=$(zcat "$root/usr/share/man/man6/vexapeg-selfplay.6.gz" | sed 's/\\-/-/g')
for option in $(grep -oE -- '--[a-z0-9]+' <<<"$help" | sort -u); do
    grep -qF -- "$option" <<<"$page" || note_failure "the manual page does not document $option"
done
output=$("$selfplay" --seed 1 --secret 1234) || note_failure "--seed 1 --secret 1234 exits with $?"
last=$(tail -n 1 <<<"$output")
[ "$last" = solved=5 ] || note_failure "the game of seed 1 and secret 1234 ends '$last'"
# The manual's example is a real run: every line of it must still come out the same.
while IFS= read -r line; do
    grep -qxF -- "$line" <<<"$page" || note_failure "the manual's example lacks: $line"
done <<<"$output"
status=0
"$selfplay" --secret 1123 --seed 1 2>"$work/err" || status=$?
[ "$status" -eq 2 ] && [ -s "$work/err" ] || note_failure "a repeated colour gives status $status"

echo "== the game from its desktop entry"
start_xvfb "$work" game 1024x768x24 || fail "Xvfb did not start"
export DISPLAY=$xvfb_display
(
    cd "$work"
    PATH="$root$bindir:$PATH" QT_QPA_PLATFORM=xcb exec $exec_line
) >"$work/game.log" 2>&1 &
game_pid=$!
window=$(wait_for_window '^Vexapeg$' "$game_pid" 20) || true
if [ -z "$window" ]; then
    cat "$work/game.log" >&2
    note_failure "no window 'Vexapeg' appeared"
else
    # On X11 docks and task bars match the window to its desktop entry by the class.
    wm_class=$(xprop -id "$window" WM_CLASS | sed -n 's/.*= //p')
    echo "window $window, WM_CLASS $wm_class"
    [ "$(sed -n 's/^"[^"]*", "\([^"]*\)"$/\1/p' <<<"$wm_class")" = "$(key StartupWMClass)" ] ||
        note_failure "StartupWMClass=$(key StartupWMClass) is not the window's class in $wm_class"
    if exit_from_menu "$window" "$game_pid" 10; then
        game_pid=
    else
        cat "$work/game.log" >&2
        note_failure "the game did not end with status 0 after File > Exit"
    fi
fi

finish_checks "all package checks passed"
