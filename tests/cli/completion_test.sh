#!/usr/bin/env bash
# Completes command lines with resources/completion/quorvane-cli as bash
# would (the words split as bash splits them, '=' a word of its own), with the
# quorvane-cli given first on the PATH, and checks what is offered; every
# value offered for an option is one the program takes, and every fact the
# program names is offered.
#   completion_test.sh QUORVANE_CLI COMPLETION_FILE
set -euo pipefail
cli=$(realpath "$1")
completion=$(realpath "$2")
work=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-completion-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/release/sub" "$work/installed"
ln -s "$cli" "$work/bin/quorvane-cli"
touch "$work/report.txt" "$work/release.dat"
export PATH="$work/bin:$PATH"
cd "$work"

source /usr/share/bash-completion/bash_completion
source "$completion"
# Outside a real completion compopt refuses; what it would set is not checked.
compopt() { :; }
status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}

# What is offered for the line typed so far, sorted, one a line.
offered() {
    local line=$1 word words=()
    for word in $line; do
        # bash makes '=' a word of its own (COMP_WORDBREAKS).
        while [[ $word == *=* ]]; do
            [ -n "${word%%=*}" ] && words+=("${word%%=*}")
            words+=("=")
            word=${word#*=}
        done
        [ -n "$word" ] && words+=("$word")
    done
    [[ $line == *" " ]] && words+=("")
    COMP_WORDS=("${words[@]}")
    COMP_CWORD=$((${#words[@]} - 1))
    COMP_LINE=$line
    COMP_POINT=${#line}
    COMPREPLY=()
    _quorvane_cli quorvane-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]:-}"
    printf '%s\n' "${COMPREPLY[@]}" | sort
}

expect() {  # line, the words expected (sorted, blank-separated)
    local got
    got=$(offered "$1" | tr '\n' ' ' | sed 's/ $//')
    [ "$got" = "$2" ] || fail "'$1' offers '$got', not '$2'"
}

expect "quorvane-cli co" "compare"
expect "quorvane-cli compare --format=" "csv json text"
expect "quorvane-cli compare --format=j" "json"
expect "quorvane-cli compare --format " "csv json text"
expect "quorvane-cli info --format=" "json text"
expect "quorvane-cli compare --facts=" "all content file file_version product product_version size time"
expect "quorvane-cli compare --facts=time,c" "time,content"
expect "quorvane-cli compare --facts=time,a" ""
expect "quorvane-cli compare --facts=ti" "time"
expect "quorvane-cli compare --facts=time,s" "time,size"
expect "quorvane-cli compare --facts time,product_" "time,product_version"
expect "quorvane-cli compare --encoding=" "cp932 utf-8"
expect "quorvane-cli compare -uo rep" "report.txt"
expect "quorvane-cli compare --output=rep" "report.txt"
expect "quorvane-cli compare --data rel" "release release.dat"
expect "quorvane-cli compare rel" "release"

# The options of each command are those its help lists.
for command in compare save info; do
    expected=$(quorvane-cli "$command" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u | tr '\n' ' ')
    got=$(offered "quorvane-cli $command --" | sort -u | tr '\n' ' ')
    [ "$got" = "$expected" ] || fail "'$command --' offers '$got', its help lists '$expected'"
done
[[ " $(offered "quorvane-cli compare --" | tr '\n' ' ') " == *" --unmatched "* ]] ||
    fail "compare -- offers no --unmatched"

# Each value offered is taken; each fact the program names is offered.
for value in $(offered "quorvane-cli compare --facts="); do
    err=$(quorvane-cli compare --facts="$value" --help 2>&1 > /dev/null) ||
        fail "--facts=$value refused: $err"
done
for option in format encoding; do
    for value in $(offered "quorvane-cli compare --$option="); do
        err=$(quorvane-cli compare --$option="$value" --help 2>&1 > /dev/null) ||
            fail "--$option=$value refused: $err"
    done
done
# "--facts に使えるのは all か time, size, product (product_version), ... の並びです: ?"
named=$(quorvane-cli compare --facts=? release installed 2>&1 |
    sed -n '1s/.*使えるのは \(.*\) の並びです.*/\1/p' | grep -oE '[a-z][a-z_]+' || true)
for fact in $named; do
    offered "quorvane-cli compare --facts=" | grep -qx "$fact" || fail "the fact $fact is not offered"
done
[ -n "$named" ] || fail "the program named no fact"

[ "$status" -eq 0 ] && echo "PASS: bash completion"
exit "$status"
