#!/usr/bin/env bash
# The core in WebAssembly under node plays the same games as the native build: the self-play
# analyser of both, over every secret code with 20 seeds, single games at the extreme seeds,
# and a wrong command line (exit status 2 and the same message). Only the speed line differs.
# Usage: selfplay_node.sh NATIVE_SELFPLAY WASM_SELFPLAY_JS
set -euo pipefail
native=$1
wasm=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

compare() {
    local name=$1
    shift
    local native_status=0 wasm_status=0
    "$native" "$@" >"$work/native.out" 2>"$work/native.err" || native_status=$?
    node "$wasm" "$@" >"$work/wasm.out" 2>"$work/wasm.err" || wasm_status=$?
    sed -i '/^games_per_second=/d' "$work/native.out" "$work/wasm.out"
    if [ "$native_status" != "$wasm_status" ] || ! cmp -s "$work/native.out" "$work/wasm.out" ||
        ! cmp -s "$work/native.err" "$work/wasm.err"; then
        echo "FAIL selfplay $name: native exit $native_status, wasm exit $wasm_status" >&2
        diff "$work/native.out" "$work/wasm.out" | head -20 >&2 || true
        diff "$work/native.err" "$work/wasm.err" | head -5 >&2 || true
        exit 1
    fi
    echo "selfplay $name: the same ($(wc -l <"$work/native.out") lines, exit $native_status)"
}

compare all-20-seeds --all --seeds 20 --seed0 1
compare seed1-secret1234 --seed 1 --secret 1234
compare expert-all --computer expert --all --seeds 3 --jobs 2
compare expert-single --computer expert --seed 9 --secret 3514
compare seed-max --seed 4294967295 --secret 6543
compare seed0 --seed 0 --secret 2461
compare bad-secret --seed 1 --secret 1123
