#!/usr/bin/env bash
# Runs each libFuzzer target of a fuzz build for a bounded time on the committed corpus and
# its dictionary. New inputs go to a temporary folder, never into the repository. A crash,
# a leak, a timeout or running out of memory fails the run and prints the reproducer.
#
#   tests/fuzz/run.sh <fuzz build dir> [seconds per target, default 20] [target...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?usage: run.sh <fuzz build dir> [seconds per target] [target...]}
seconds=${2:-20}
shift $(($# > 2 ? 2 : $#))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(rc_script_fuzz bmp_decode_fuzz ico_decode_fuzz)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

dictionary() {
    case "$1" in
        rc_script_fuzz) echo "$here/rc_script.dict" ;;
        *) echo "$here/image.dict" ;;
    esac
}

status=0
for target in "${targets[@]}"; do
    program="$build/tests/fuzz/$target"
    mkdir -p "$work/$target/corpus" "$work/$target/artifacts"
    echo "== $target for ${seconds}s"
    if ! "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
        -dict="$(dictionary "$target")" -artifact_prefix="$work/$target/artifacts/" \
        -print_final_stats=1 "$work/$target/corpus" "$here/corpus/$target" \
        >"$work/$target/log" 2>&1; then
        tail -n 60 "$work/$target/log"
        for artifact in "$work/$target/artifacts"/*; do
            [ -e "$artifact" ] || continue
            echo "-- reproducer $(basename "$artifact") ($(wc -c <"$artifact") bytes), base64:"
            base64 "$artifact"
            echo "-- replay: base64 -d > input; $program input"
        done
        status=1
        continue
    fi
    grep -E "^stat::(number_of_executed_units|peak_rss_mb)|(INITED|DONE) +cov:" \
        "$work/$target/log" | tail -n 4
done
exit $status
