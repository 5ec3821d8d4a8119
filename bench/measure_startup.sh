#!/usr/bin/env bash
# Start-up side by side, in one run: the time from exec to the first complete frame and
# the peak memory of
#   - kestrova started in an empty folder,
#   - kestrova started in a folder of 50,000 results files,
#   - a minimal ncursesw program (bench/minimal/minimal_ncurses.cpp),
#   - and any further programs named after the runs (another build of kestrova, say),
# each in an 80x25 tmux pane, the runs interleaved so that all see the same machine.
# The first complete frame is the first terminal write that carries the status line's
# text (Kestrova's hint under the Hello box, the minimal program's ready line); strace
# timestamps it and the exec. Peak memory is the maximum resident set size. The programs
# run at a raised priority (nice -10) so that other work on the machine disturbs less.
#
# Usage: bench/measure_startup.sh [BUILD_DIR] [RUNS] [EXTRA_KESTROVA...]
#   BUILD_DIR holds kestrova and bench_minimal_ncurses (default build), RUNS per program
#   (default 15). Exits 1 when a target is missed: 50,000 files within 10% of the empty
#   folder, kestrova within 1.25 times the minimal program (by medians and by quartiles).
set -euo pipefail
build=$(realpath "${1:-build}")
runs=${2:-15}
shift $(( $# > 2 ? 2 : $# ))
kestrova="$build/kestrova"
minimal="$build/bench_minimal_ncurses"
for p in "$kestrova" "$minimal" "$@"; do
    [ -x "$p" ] || { echo "measure_startup: $p is not built" >&2; exit 2; }
done
for tool in tmux strace /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "measure_startup: $tool is missing (scripts/install-deps)" >&2; exit 2; }
done

work=$(mktemp -d)
socket="kv-measure-$$"
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/empty" "$work/many"
# 50,000 results files (empty ones: only their names matter to a directory read).
(cd "$work/many" && seq -f 'SUBJECT%05g.KV4' 1 50000 | xargs touch)

wait_pane() { # text
    for _ in $(seq 1000); do
        tmux -L "$socket" capture-pane -p 2>/dev/null | grep -qF -- "$1" && return 0
        sleep 0.005
    done
    return 1
}

# One start: program, folder, the text of its first frame, the keys that end it.
# Prints "milliseconds peak_kb".
measure() {
    local binary=$1 dir=$2 marker=$3 trace="$work/trace" timing="$work/time"
    shift 3
    rm -f "$trace" "$timing"
    tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 -c "$dir" -e LANG=C.UTF-8 \
        "nice -n -10 strace -f --seccomp-bpf -ttt -s 65536 -e trace=execve,write -o $trace \
         /usr/bin/time -v -o $timing $binary"
    wait_pane "$marker" || { echo "measure_startup: $binary never showed '$marker'" >&2; exit 1; }
    for key in "$@"; do
        tmux -L "$socket" send-keys "$key" 2>/dev/null || true
        sleep 0.05
    done
    for _ in $(seq 1000); do
        tmux -L "$socket" has-session 2>/dev/null || break
        sleep 0.005
    done
    tmux -L "$socket" kill-server 2>/dev/null || true
    local start frame rss
    start=$(grep -m1 "execve(\"$binary\"" "$trace" | awk '{print $2}')
    frame=$(grep -m1 "write(1, .*$marker" "$trace" | awk '{print $2}')
    rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$timing")
    awk -v s="$start" -v f="$frame" -v r="$rss" 'BEGIN { printf "%.3f %d\n", (f - s) * 1000, r }'
}

declare -a names binaries dirs markers
add() { names+=("$1"); binaries+=("$2"); dirs+=("$3"); markers+=("$4"); }
add "kestrova, empty folder" "$kestrova" "$work/empty" "Welcome to KESTROVA"
add "kestrova, 50,000 files" "$kestrova" "$work/many" "Welcome to KESTROVA"
add "minimal ncurses program" "$minimal" "$work/empty" "Minimal ncurses program ready"
for extra in "$@"; do add "$(realpath "$extra")" "$(realpath "$extra")" "$work/empty" "Welcome to KESTROVA"; done

for i in "${!names[@]}"; do : >"$work/results.$i"; done
for run in $(seq "$runs"); do
    for i in "${!names[@]}"; do
        if [ "${markers[$i]}" = "Welcome to KESTROVA" ]; then
            measure "${binaries[$i]}" "${dirs[$i]}" "${markers[$i]}" Enter M-x >>"$work/results.$i"
        else
            measure "${binaries[$i]}" "${dirs[$i]}" "${markers[$i]}" q >>"$work/results.$i"
        fi
    done
done

# Median, lower quartile and minimum of the times, median of the peaks. On a busy machine
# the median wanders with the load; the quartile and the minimum show the program's own
# cost more steadily.
summary() { # file -> "median quartile min peak"
    local times median quartile min peak
    times=$(awk '{print $1}' "$1" | sort -n)
    median=$(awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}' <<<"$times")
    quartile=$(awk '{a[NR]=$1} END {print a[int((NR+3)/4)]}' <<<"$times")
    min=$(head -1 <<<"$times")
    peak=$(awk '{print $2}' "$1" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
    echo "$median $quartile $min $peak"
}

printf '%-28s %9s %9s %9s %9s %9s\n' "program ($runs runs each)" "median ms" "p25 ms" "min ms" "peak KB" "size KB"
declare -a medians quartiles
for i in "${!names[@]}"; do
    read -r median quartile min peak < <(summary "$work/results.$i")
    medians[$i]=$median
    quartiles[$i]=$quartile
    size=$(( $(stat -c %s "${binaries[$i]}") / 1024 ))
    printf '%-28s %9.2f %9.2f %9.2f %9d %9d\n' "${names[$i]}" "$median" "$quartile" "$min" "$peak" "$size"
done

status=0
check() { # label value limit
    local verdict
    verdict=$(awk -v v="$2" -v l="$3" 'BEGIN { print (v <= l ? "met" : "MISSED") }')
    printf '%-52s %6.3f (target <= %s) %s\n' "$1" "$2" "$3" "$verdict"
    [ "$verdict" = met ] || status=1
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { print a / b }'; }
check "50,000 files / empty folder, medians" "$(ratio "${medians[1]}" "${medians[0]}")" 1.10
check "50,000 files / empty folder, lower quartiles" "$(ratio "${quartiles[1]}" "${quartiles[0]}")" 1.10
check "kestrova / minimal ncurses program, medians" "$(ratio "${medians[0]}" "${medians[2]}")" 1.25
check "kestrova / minimal ncurses program, lower quartiles" "$(ratio "${quartiles[0]}" "${quartiles[2]}")" 1.25
exit $status
