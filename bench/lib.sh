# Shared by the bench/measure_*.sh scripts (sourced): tool checks, medians and verdicts.

# Exits 2 naming the first program or tool that is missing.
require() { # name programs... -- tools...
    local name=$1 p
    shift
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        [ -x "$1" ] || { echo "$name: $1 is not built" >&2; exit 2; }
        shift
    done
    [ $# -gt 0 ] && shift
    for p in "$@"; do
        command -v "$p" >/dev/null || { echo "$name: $p is missing (scripts/install-deps all)" >&2; exit 2; }
    done
}

# The median of the numbers on standard input, one a line; "-" for none.
median() {
    sort -g | awk '{a[NR]=$1} END {if (NR == 0) print "-"; else print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'
}

# Prints a figure beside its target; a missed one sets status to 1.
status=0
check() { # label value limit
    local verdict
    verdict=$(awk -v v="$2" -v l="$3" 'BEGIN { print (v <= l ? "met" : "MISSED") }')
    printf '%-58s %8.3f (target <= %s) %s\n' "$1" "$2" "$3" "$verdict"
    [ "$verdict" = met ] || status=1
}
