#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and runs the installed program from there:
# the files of the install tree, --version, the manual page, the desktop entry, and under
# tmux F1's help found in ../share/kestrova from the program. A copy of the program
# alone says where it looked for the help file.
# Usage: tests/install/install_tree_test.sh BUILD_DIR
set -euo pipefail
build=$(realpath "$1")
work=$(mktemp -d)
socket="kv-install-$$"
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
export LANG=C.UTF-8

fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$work/dest" cmake --install "$build" --prefix /usr >/dev/null
root="$work/dest/usr"
for f in bin/kestrova share/kestrova/kestrova.hlp share/man/man1/kestrova.1.gz \
         share/applications/kestrova.desktop share/doc/kestrova/README.md \
         share/doc/kestrova/README.1ST share/doc/kestrova/results-file-format.md \
         share/doc/kestrova/copyright share/doc/kestrova/changelog.gz \
         share/bash-completion/completions/kestrova share/zsh/vendor-completions/_kestrova \
         share/fish/vendor_completions.d/kestrova.fish; do
    [ -f "$root/$f" ] || fail "$f is not installed"
done
[ -x "$root/bin/kestrova" ] || fail "bin/kestrova is not executable"
[ ! -e "$root/bin/kestrova.HLP" ] && [ ! -e "$root/bin/kestrova.hlp" ] || fail "help file in bin/"

version=$("$root/bin/kestrova" --version)
[ "$version" = "kestrova 4.1.0" ] || fail "--version printed '$version'"

if command -v man >/dev/null; then
    page=$(MANWIDTH=80 man -l "$root/share/man/man1/kestrova.1.gz" 2>&1)
    grep -q '^KESTROVA(1)' <<<"$page" || fail "man -l shows no page: $page"
    grep -qi 'warning' <<<"$page" && fail "man -l warns: $page"
fi
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$root/share/applications/kestrova.desktop" || fail "desktop entry"
fi
grep -qx 'Terminal=true' "$root/share/applications/kestrova.desktop" || fail "Terminal=true"

# Polls the pane until it shows $1 (5 s).
wait_for() {
    for _ in $(seq 500); do
        tmux -L "$socket" capture-pane -p 2>/dev/null | grep -qF -- "$1" && return 0
        sleep 0.01
    done
    tmux -L "$socket" capture-pane -p >&2 || true
    fail "the screen never showed '$1'"
}
wait_exit() {
    for _ in $(seq 500); do
        tmux -L "$socket" has-session 2>/dev/null || return 0
        sleep 0.01
    done
    fail "the program did not leave"
}
# Runs $1 in an empty folder under tmux, presses F1 and waits for each further argument,
# then leaves.
f1_shows() {
    local program=$1
    shift
    mkdir -p "$work/empty"
    tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 -c "$work/empty" \
        -e LANG=C.UTF-8 "$program"
    wait_for "Dos Version"
    tmux -L "$socket" send-keys Enter
    wait_for "Alt-X Quit"
    tmux -L "$socket" send-keys F1
    for text in "$@"; do wait_for "$text"; done
    tmux -L "$socket" send-keys Escape
    sleep 0.2
    tmux -L "$socket" send-keys M-x
    wait_exit
}

if command -v tmux >/dev/null; then
    f1_shows "$root/bin/kestrova" "Kestrova takes one subject at a time"
    mkdir -p "$work/alone"
    cp "$root/bin/kestrova" "$work/alone/kestrova"
    f1_shows "$work/alone/kestrova" "Could not open help file." "No kestrova.hlp in ." \
        "$work/alone"
else
    echo "tmux is not installed: F1 from the install tree not tried" >&2
fi
echo "install tree: all checks passed"
