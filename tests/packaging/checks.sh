# shellcheck shell=bash
# The reporting of the packaging checks, for the scripts that source this file: fail counts a
# failed check and says why, give_up ends the script at a check that the rest needs,
# only_file finds the one file that a build made of a kind, and report_checks ends the script
# with the count.

failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

give_up() {
    echo "FAIL: $*" >&2
    exit 1
}

# only_file WHAT FILE...: the files a glob gave; prints the one there is, or gives up.
only_file() {
    local what=$1
    shift
    [ $# -eq 1 ] && [ -f "$1" ] || give_up "expected one $what, found: $*"
    echo "$1"
}

# report_checks WHAT: exits 1 after any failed check, 0 otherwise, saying which.
report_checks() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures check(s) failed" >&2
        exit 1
    fi
    echo "all $1 checks passed"
}
