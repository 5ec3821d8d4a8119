#!/usr/bin/env bash
# The commands over many results files, side by side in one run: wall time and peak memory
# of `kestrova export` (csv, json) and `kestrova history`, beside a plain C loop that opens
# and reads the same files (bench/tools/read_loop.c) and a short Python decoder of the
# record that writes it as CSV (bench/tools/decode_results.py), at each folder size. The
# files come from bench_make_results (the program's record encoder, ten sessions a
# subject). Every program is run once a round, the rounds interleaved, after one run to
# warm the file cache; each figure is the median over the rounds, a ratio the median of
# the per-round ratios to the read loop.
#
# Usage: bench/measure_streaming.sh [BUILD_DIR] [FILES...]
#   BUILD_DIR holds kestrova and bench_make_results (default build); FILES the folder sizes
#   (default 1000 10000 100000); ROUNDS in the environment (default 3).
#   Exits 1 when a target is missed, for every size of 10,000 files or more: export csv
#   within 2 times the read loop and json within 3 times; export's peak memory growing by
#   at most 128 bytes a file (the sorted list of names) and history's by at most 512 bytes
#   a session between the smallest and the largest size.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:-build}")
shift $(($# > 0 ? 1 : 0))
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1000 10000 100000)
rounds=${ROUNDS:-3}
kestrova="$build/kestrova"
generator="$build/bench_make_results"
source "$here/lib.sh"
require measure_streaming "$kestrova" "$generator" -- cc python3 /usr/bin/time

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/read_loop" "$here/tools/read_loop.c"
layout="$here/../docs/results-file-format.md"

names=("read loop (C)" "python decoder" "export csv" "export json" "history table")
# Export takes the folder where it can (its names then stay out of the command line and
# its memory), the names otherwise.
export_takes_folder=false
"$kestrova" export --help 2>&1 | grep -q 'DIR' && export_takes_folder=true
# The command of program i, run in the folder that holds the files.
command_of() { # i -> cmd
    case $1 in
    0) cmd=("$work/read_loop" .) ;;
    1) cmd=(python3 "$here/tools/decode_results.py" . "$layout") ;;
    2) cmd=("$kestrova" export --format csv -- "${export_inputs[@]}") ;;
    3) cmd=("$kestrova" export --format json -- "${export_inputs[@]}") ;;
    4) cmd=("$kestrova" history .) ;;
    esac
}
# One run, its output thrown away: "seconds peak_kb".
measure() { # i
    local start end status cmd export_inputs=(.)
    $export_takes_folder || export_inputs=(*.KV4)
    command_of "$1"
    start=$(date +%s%N)
    status=0
    /usr/bin/time -f '%M' -o "$work/peak" "${cmd[@]}" >/dev/null 2>"$work/errors" || status=$?
    end=$(date +%s%N)
    if [ "$status" -ne 0 ]; then
        echo "measure_streaming: ${names[$1]} failed (exit $status):" >&2
        head -5 "$work/errors" >&2
        exit 1
    fi
    awk -v s="$start" -v e="$end" -v p="$(tail -1 "$work/peak")" 'BEGIN { printf "%.4f %d\n", (e - s) / 1e9, p }'
}


for n in "${sizes[@]}"; do
    mkdir -p "$work/files$n"
    "$generator" "$work/files$n" "$n"
    (
        cd "$work/files$n"
        for i in "${!names[@]}"; do measure "$i" >/dev/null; done # warm the cache
        for round in $(seq "$rounds"); do
            for k in "${!names[@]}"; do
                i=$(((k + round) % ${#names[@]}))
                echo "$round $(measure "$i")" >>"$work/results.$n.$i"
            done
        done
    )
done

# results.N.I: "round seconds peak_kb" lines.
column_median() { awk -v c="$2" '{print $c}' "$1" | median; }
ratio_median() { # n i: per round, program i's time over the read loop's
    join "$work/results.$1.$2" "$work/results.$1.0" | awk '{print $2 / $4}' | median
}

printf '%9s  %-16s %10s %10s %10s %10s\n' files program "wall s" "peak MB" "x loop" "us/file"
declare -A wall peak
for n in "${sizes[@]}"; do
    for i in "${!names[@]}"; do
        wall[$n.$i]=$(column_median "$work/results.$n.$i" 2)
        peak[$n.$i]=$(column_median "$work/results.$n.$i" 3)
        printf '%9d  %-16s %10.3f %10.1f %10.2f %10.1f\n' "$n" "${names[$i]}" "${wall[$n.$i]}" \
            "$(awk -v p="${peak[$n.$i]}" 'BEGIN { print p / 1024 }')" "$(ratio_median "$n" "$i")" \
            "$(awk -v t="${wall[$n.$i]}" -v n="$n" 'BEGIN { print t * 1e6 / n }')"
    done
done

# Scaling: time and memory from one size to the next against the number of files (a
# linear program's time grows by the same factor as the files).
echo
printf '%-16s' "scaling"
for ((s = 1; s < ${#sizes[@]}; s++)); do printf ' %22s' "${sizes[s - 1]} -> ${sizes[s]} (x$((sizes[s] / sizes[s - 1])))"; done
echo
for i in "${!names[@]}"; do
    printf '%-16s' "${names[$i]}"
    for ((s = 1; s < ${#sizes[@]}; s++)); do
        a=${sizes[s - 1]} b=${sizes[s]}
        printf ' %22s' "$(awk -v t1="${wall[$a.$i]}" -v t2="${wall[$b.$i]}" -v m1="${peak[$a.$i]}" -v m2="${peak[$b.$i]}" \
            'BEGIN { printf "time x%.1f, mem x%.2f", t2 / t1, m2 / m1 }')"
    done
    echo
done

echo
for n in "${sizes[@]}"; do
    [ "$n" -ge 10000 ] || continue
    check "export csv / read loop, $n files" "$(ratio_median "$n" 2)" 2
    check "export json / read loop, $n files" "$(ratio_median "$n" 3)" 3
done
first=${sizes[0]} last=${sizes[${#sizes[@]} - 1]}
if [ "$last" -gt "$first" ]; then
    growth() { awk -v a="${peak[$first.$1]}" -v b="${peak[$last.$1]}" -v n="$((last - first))" 'BEGIN { print (b - a) * 1024 / n }'; }
    check "export csv, peak memory growth (bytes a file)" "$(growth 2)" 128
    check "export json, peak memory growth (bytes a file)" "$(growth 3)" 128
    check "history, peak memory growth (bytes a session)" "$(growth 4)" 512
fi
exit $status
