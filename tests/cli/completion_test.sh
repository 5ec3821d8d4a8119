#!/usr/bin/env bash
# The shell completions the build made: bash loads its script and completes commands,
# options and their values, and results files; zsh and fish read theirs, and fish
# completes the same. Usage: completion_test.sh DIR_OF_THE_SCRIPTS
set -euo pipefail
scripts=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
touch A.KV4 b.kv4 notes.txt
mkdir sub
export LC_ALL=C

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# shellcheck source=/dev/null
source "$scripts/kestrova"
complete -p kestrova | grep -q -- '-F _kestrova' || fail "complete -p kestrova: $(complete -p kestrova)"

# What bash offers for the words typed, the last one being completed.
offered() {
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    COMPREPLY=()
    _kestrova
    printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' '
}
expect() {
    local want=$1
    shift
    local got
    got=$(offered "$@")
    [[ $got == "$want" ]] || fail "kestrova ${*:2}<TAB>: offered '$got', expected '$want'"
}
expect "export " kestrova exp
expect "--format " kestrova export --fo
expect "csv json " kestrova export --format ""
expect "json " kestrova export -f j
expect "json " kestrova export --format = j
expect "--files-from --format " kestrova history --f
expect "a4 letter " kestrova history --paper ""
expect "A.KV4 b.kv4 sub " kestrova history ""
expect "bash " kestrova completion b
expect "history " kestrova help hi

if command -v zsh >/dev/null; then
    zsh -n "$scripts/_kestrova" || fail "zsh cannot read _kestrova"
    grep -q '^#compdef kestrova$' "$scripts/_kestrova" || fail "_kestrova has no #compdef line"
fi
if command -v fish >/dev/null; then
    fish -n "$scripts/kestrova.fish" || fail "fish cannot read kestrova.fish"
    got=$(HOME=$dir fish --no-config -c "source '$scripts/kestrova.fish'; complete -C 'kestrova exp'")
    [[ $got == export* ]] || fail "fish: kestrova exp<TAB> offered '$got'"
    got=$(HOME=$dir fish --no-config -c "source '$scripts/kestrova.fish'; complete -C 'kestrova export --fo'")
    [[ $got == --format* ]] || fail "fish: kestrova export --fo<TAB> offered '$got'"
fi
echo "completions: all offered as expected"
