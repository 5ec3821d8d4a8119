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
# timestamps it and the exec. Peak memory is the maximum resident set size.
#
# Usage: bench/measure_startup.sh [BUILD_DIR] [RUNS] [EXTRA_KESTROVA...]
#   BUILD_DIR holds kestrova and bench_minimal_ncurses (default build), RUNS per program
#   (default 15). Exits 1 when a target is missed: 50,000 files within 10% of the empty
#   folder, kestrova within 1.25 times the minimal program.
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
        "strace -f --seccomp-bpf -ttt -s 65536 -e trace=execve,write -o $trace \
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

# Median and minimum of the times, median of the peaks.
summary() { # file -> "median min peak"
    local median min peak
    median=$(awk '{print $1}' "$1" | sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}')
    min=$(awk '{print $1}' "$1" | sort -n | head -1)
    peak=$(awk '{print $2}' "$1" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
    echo "$median $min $peak"
}

printf '%-28s %10s %10s %10s %10s\n' "program ($runs runs each)" "median ms" "min ms" "peak KB" "size KB"
declare -a medians
for i in "${!names[@]}"; do
    read -r median min peak < <(summary "$work/results.$i")
    medians[$i]=$median
    size=$(( $(stat -c %s "${binaries[$i]}") / 1024 ))
    printf '%-28s %10.2f %10.2f %10d %10d\n' "${names[$i]}" "$median" "$min" "$peak" "$size"
done

status=0
check() { # label value limit
    local verdict
    verdict=$(awk -v v="$2" -v l="$3" 'BEGIN { print (v <= l ? "met" : "MISSED") }')
    printf '%-52s %6.3f (target <= %s) %s\n' "$1" "$2" "$3" "$verdict"
    [ "$verdict" = met ] || status=1
}
check "50,000 files / empty folder" "$(awk -v a="${medians[1]}" -v b="${medians[0]}" 'BEGIN { print a / b }')" 1.10
check "kestrova (empty folder) / minimal ncurses program" "$(awk -v a="${medians[0]}" -v b="${medians[2]}" 'BEGIN { print a / b }')" 1.25
exit $status
