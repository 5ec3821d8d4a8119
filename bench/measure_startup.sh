#!/usr/bin/env bash
# Start-up side by side, in one run: the time from exec to the last byte of the first
# complete frame, the peak memory, and the step after the Hello box, of
#   - kestrova started in an empty folder,
#   - kestrova started in a folder of 50,000 results files,
#   - a minimal ncursesw program (bench/minimal/minimal_ncurses.cpp),
#   - and any further programs named after the runs (another build of kestrova, say),
# each in an 80x25 tmux pane (a pty). A round starts every program once, in an order that
# rotates from round to round, so that all see the same machine; each figure is the median
# over the rounds of that round's ratio to the minimal program (or to the empty folder).
#
# strace timestamps the exec, the writes and the waits for input. The first frame begins
# with the write that carries the status line's text (Kestrova's Hello box, the minimal
# program's ready line) and ends with the last write before the program first blocks for
# input. The step after the Hello box runs from the read of Enter to the last write before
# the next blocking wait (the frame without the box), and to that wait itself (idle: all
# the work the step does). Peak memory is the maximum resident set size. The programs run
# at a raised priority (nice -10) so that other work on the machine disturbs less.
#
# Usage: bench/measure_startup.sh [BUILD_DIR] [ROUNDS] [EXTRA_KESTROVA...]
#   BUILD_DIR holds kestrova and bench_minimal_ncurses (default build), ROUNDS (default 30).
#   Exits 1 when a target is missed: kestrova's first frame within 1.2 times the minimal
#   program's and its peak memory within 1.7 times, and in a folder of 50,000 files the
#   first frame within 1.1 times and the step's frame within 1.25 times the empty folder's.
set -euo pipefail
build=$(realpath "${1:-build}")
rounds=${2:-30}
shift $(($# > 2 ? 2 : $#))
kestrova="$build/kestrova"
minimal="$build/bench_minimal_ncurses"
source "$(dirname "$0")/lib.sh"
require measure_startup "$kestrova" "$minimal" "$@" -- tmux strace /usr/bin/time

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

# Reads a trace: "frame_ms step_frame_ms step_idle_ms" (the step's figures "-" when the
# run had none). A wait for input is a read of standard input or a poll that may block;
# ncurses' own checks for typeahead poll without a timeout and do not count.
read_trace() { # trace binary marker
    awk -v binary="$2" -v marker="$3" '
        function wait_for_input(line) {
            if (line ~ /^[0-9]+ +[0-9.]+ read\(0,/) return 1
            if (line ~ /^[0-9]+ +[0-9.]+ p?poll\(/ && line !~ /\], [0-9]+, 0\)/ &&
                line !~ /tv_sec=0, tv_nsec=0/) return 1
            return line ~ /^[0-9]+ +[0-9.]+ p?select6?\(/
        }
        function write_end(line,   d) {
            d = line; sub(/.*</, "", d); sub(/>.*/, "", d)
            return $2 + d
        }
        state == 0 && index($0, "execve(\"" binary "\"") { start = $2; state = 1; next }
        # ncurses writes in pieces: the marker may be split between two writes.
        state == 1 && $3 ~ /^write\(1,/ {
            text = $0; sub(/^[^"]*"/, "", text); sub(/", [0-9]+\) = .*$/, "", text)
            seen = substr(seen, length(seen) - 200) text
            if (index(seen, marker)) { last = write_end($0); state = 2 }
            next
        }
        state == 2 && $3 ~ /^write\(1,/ { last = write_end($0); next }
        state == 2 && wait_for_input($0) { frame = (last - start) * 1000; state = 3; next }
        state == 3 && $3 ~ /^read\(0,/ && index($0, "\"\\r\"") { step = $2; last = step; state = 4; next }
        state == 4 && $3 ~ /^write\(1,/ { last = write_end($0); next }
        state == 4 && wait_for_input($0) {
            stepFrame = (last - step) * 1000; stepIdle = ($2 - step) * 1000; state = 5; next
        }
        END {
            if (state < 3) exit 1
            if (state < 5) printf "%.3f - -\n", frame
            else printf "%.3f %.3f %.3f\n", frame, stepFrame, stepIdle
        }' "$1"
}

# One start: program, folder, the text of its first frame, the keys that end it.
# Prints "frame_ms peak_kb step_frame_ms step_idle_ms".
measure() {
    local binary=$1 dir=$2 marker=$3 trace="$work/trace" timing="$work/time"
    shift 3
    rm -f "$trace" "$timing"
    tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 -c "$dir" -e LANG=C.UTF-8 \
        "nice -n -10 strace -f --seccomp-bpf -ttt -T -s 65536 \
         -e trace=execve,write,read,poll,ppoll,select,pselect6 -o $trace \
         /usr/bin/time -v -o $timing $binary"
    wait_pane "$marker" || { echo "measure_startup: $binary never showed '$marker'" >&2; exit 1; }
    for key in "$@"; do
        tmux -L "$socket" send-keys "$key" 2>/dev/null || true
        sleep 0.1
    done
    for _ in $(seq 1000); do
        tmux -L "$socket" has-session 2>/dev/null || break
        sleep 0.005
    done
    tmux -L "$socket" kill-server 2>/dev/null || true
    local times rss
    times=$(read_trace "$trace" "$binary" "$marker") || {
        cp "$trace" "${TMPDIR:-/tmp}/measure_startup.trace"
        echo "measure_startup: no complete frame of $binary in the trace (${TMPDIR:-/tmp}/measure_startup.trace)" >&2
        exit 1
    }
    rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$timing")
    read -r frame stepFrame stepIdle <<<"$times"
    echo "$frame $rss $stepFrame $stepIdle"
}

declare -a names binaries dirs markers
add() { names+=("$1"); binaries+=("$2"); dirs+=("$3"); markers+=("$4"); }
add "kestrova, empty folder" "$kestrova" "$work/empty" "Welcome to KESTROVA"
add "kestrova, 50,000 files" "$kestrova" "$work/many" "Welcome to KESTROVA"
add "minimal ncurses program" "$minimal" "$work/empty" "Minimal ncurses program ready"
for extra in "$@"; do add "$(realpath "$extra")" "$(realpath "$extra")" "$work/empty" "Welcome to KESTROVA"; done
count=${#names[@]}

# results.I: one line a round, "frame_ms peak_kb step_frame_ms step_idle_ms".
for i in "${!names[@]}"; do : >"$work/results.$i"; done
for round in $(seq "$rounds"); do
    for k in $(seq 0 $((count - 1))); do
        i=$(((k + round) % count))
        if [ "${binaries[$i]}" = "$minimal" ]; then
            measure "${binaries[$i]}" "${dirs[$i]}" "${markers[$i]}" q >>"$work/results.$i"
        else
            measure "${binaries[$i]}" "${dirs[$i]}" "${markers[$i]}" Enter M-x >>"$work/results.$i"
        fi
    done
done

column_median() { awk -v c="$2" '$c != "-" {print $c}' "$1" | median; }
# The median over the rounds of column c of results.A divided by column c of results.B.
ratio_median() { # a b c
    paste -d' ' "$work/results.$1" "$work/results.$2" |
        awk -v c="$3" -v n=4 '$c != "-" && $(c+n) > 0 {print $c / $(c+n)}' | median
}

printf '%-30s %9s %9s %9s %9s %9s\n' "program ($rounds rounds)" "frame ms" "peak KB" "step ms" "idle ms" "size KB"
for i in "${!names[@]}"; do
    f=$(column_median "$work/results.$i" 1)
    p=$(column_median "$work/results.$i" 2)
    s=$(column_median "$work/results.$i" 3)
    d=$(column_median "$work/results.$i" 4)
    size=$(($(stat -c %s "${binaries[$i]}") / 1024))
    printf '%-30s %9.2f %9d %9s %9s %9d\n' "${names[$i]}" "$f" "$p" "${s:--}" "${d:--}" "$size"
done
echo "(medians; step: Enter on the Hello box to its frame; idle: to the next wait for input)"

check "kestrova / minimal program, first frame" "$(ratio_median 0 2 1)" 1.20
check "kestrova / minimal program, peak memory" "$(ratio_median 0 2 2)" 1.70
check "50,000 files / empty folder, first frame" "$(ratio_median 1 0 1)" 1.10
check "50,000 files / empty folder, step's frame" "$(ratio_median 1 0 3)" 1.25
for ((i = 3; i < count; i++)); do
    printf '%-58s %6.3f\n' "${names[$i]} / minimal, first frame" "$(ratio_median "$i" 2 1)"
    printf '%-58s %6.3f\n' "${names[$i]} / minimal, peak memory" "$(ratio_median "$i" 2 2)"
done
exit $status
