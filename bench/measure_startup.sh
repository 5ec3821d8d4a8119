#!/usr/bin/env bash
# Start-up time (exec to the first complete frame) and peak memory of the real program,
# in an 80x25 tmux pane. The first complete frame (the desktop with the Hello box) is the
# first terminal write that carries the status line's hint; strace timestamps both ends.
# Usage: bench/measure_startup.sh [build/kestrova] [runs]
set -euo pipefail
binary=$(realpath "${1:-build/kestrova}")
runs=${2:-5}
work=$(mktemp -d)
trap 'tmux -L kv-measure kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$work"

for run in $(seq "$runs"); do
    tmux -L kv-measure -f /dev/null new-session -d -x 80 -y 25 -e LANG=C.UTF-8 \
        "strace -f --seccomp-bpf -ttt -s 65536 -e trace=execve,write -o trace.$run \
         /usr/bin/time -v -o time.$run $binary"
    for _ in $(seq 500); do
        tmux -L kv-measure capture-pane -p 2>/dev/null | grep -q 'Welcome to KESTROVA' && break
        sleep 0.01
    done
    tmux -L kv-measure send-keys Enter
    for _ in $(seq 500); do
        tmux -L kv-measure capture-pane -p 2>/dev/null | grep -q 'Alt-X Quit' && break
        sleep 0.01
    done
    tmux -L kv-measure send-keys M-x
    for _ in $(seq 500); do
        tmux -L kv-measure has-session 2>/dev/null || break
        sleep 0.01
    done
    tmux -L kv-measure kill-server 2>/dev/null || true
    start=$(grep -m1 "execve(\"$binary\"" "trace.$run" | awk '{print $2}')
    frame=$(grep -m1 'write(1, .*Welcome to KESTROVA' "trace.$run" | awk '{print $2}')
    rss=$(awk -F': ' '/Maximum resident set size/ {print $2}' "time.$run")
    awk -v s="$start" -v f="$frame" -v r="$rss" -v n="$run" \
        'BEGIN { printf "run %d: first frame %.2f ms after exec, peak RSS %d KB\n", n, (f - s) * 1000, r }'
done
