#!/usr/bin/env bash
# Runs every command the README shows after "$ " with the quorvane-cli given,
# in a folder laid out as its examples have it (release/ and installed/, with
# the sample DLLs of the fixtures), and checks that each one really compared
# (exit status 0 or 1, nothing on standard error), or, where the README shows
# what a command prints, that it prints exactly that.
#   readme_commands_test.sh QUORVANE_CLI README.md FIXTURES
set -euo pipefail
cli=$(realpath "$1")
readme=$(realpath "$2")
fixtures=$(realpath "$3")
work=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-readme-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/run"
ln -s "$cli" "$work/bin/quorvane-cli"
export PATH="$work/bin:$PATH" TZ=JST-9 LC_ALL=C.UTF-8
status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}

# The folders of the README's examples: a release and what was installed.
# The commands run one after the other in it, as a reader runs them (a data
# file saved by one is compared by the next); none changes the two folders.
lay_out() {
    rm -rf "$work/run"
    mkdir -p "$work/run/release" "$work/run/installed"
    cd "$work/run"
    printf 'abc' > release/readme.txt
    printf 'abcde' > installed/readme.txt
    cp "$fixtures/pe/first.dll" release/sample.dll
    cp "$fixtures/pe/first_v2.dll" installed/sample.dll
    printf 'same' > release/notes.txt
    printf 'same' > installed/notes.txt
    touch -d '2002-01-29 09:05:08' release/* installed/readme.txt installed/notes.txt
    touch -d '2002-02-01 13:00:00' installed/sample.dll
}

# Each "$ command" of an indented block, followed by what it prints, if the
# README shows it: the block's lines up to the next command or the block's end.
python3 - "$readme" > "$work/commands" << 'PY'
import sys
lines = open(sys.argv[1], encoding="utf-8").read().split("\n")
i = 0
while i < len(lines):
    line = lines[i]
    i += 1
    if not line.startswith("    $ "):
        continue
    command = line[6:]
    shown = []
    while i < len(lines) and (lines[i] == "" or lines[i].startswith("    ")) and not lines[i].startswith("    $ "):
        shown.append(lines[i][4:])
        i += 1
    while shown and shown[-1] == "":
        shown.pop()
    sys.stdout.write(command + "\0" + "\n".join(shown) + "\0")
PY
lay_out
count=0
while IFS= read -r -d '' command && IFS= read -r -d '' shown; do
    run=0
    printed=$(bash -c "$command" 2> "$work/err") || run=$?
    err=$(cat "$work/err")
    count=$((count + 1))
    if [ -n "$shown" ]; then
        # What the README shows is all the command prints, on either stream.
        [ "$printed$err" = "$shown" ] ||
            fail "'$command' printed:"$'\n'"$printed$err"$'\n'"where the README shows:"$'\n'"$shown"
        continue
    fi
    [ "$run" -le 1 ] || fail "'$command' exited with $run: $err"
    [ -z "$err" ] || fail "'$command' wrote on standard error: $err"
done < "$work/commands"
[ "$count" -ge 10 ] || fail "only $count commands found in the README"
[ "$status" -eq 0 ] && echo "PASS: the README's $count commands"
exit "$status"
