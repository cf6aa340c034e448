#!/usr/bin/env bash
# Renders each manual page from its scdoc source as man shows it, 80 columns
# wide, and checks that neither scdoc nor groff complains, that no markup
# shows as text, and that each command of a page's examples shows as one
# whole line, as it can be copied.
#   manual_pages_test.sh PAGE.scd ...
set -euo pipefail
export LC_ALL=C.UTF-8 MANWIDTH=80 MAN_KEEP_FORMATTING=
work=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-man-XXXXXX")
trap 'rm -rf "$work"' EXIT
status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}

for source in "$@"; do
    page=$(basename "$source" .scd)
    if ! scdoc < "$source" > "$work/$page" 2> "$work/scdoc.err" || [ -s "$work/scdoc.err" ]; then
        fail "$page: scdoc: $(cat "$work/scdoc.err")"
        continue
    fi
    man --warnings -l "$work/$page" > "$work/$page.txt" 2> "$work/man.err" ||
        fail "$page: man could not show it"
    [ -s "$work/man.err" ] && fail "$page: groff: $(cat "$work/man.err")"
    grep -q '^NAME' "$work/$page.txt" || fail "$page: no NAME section in what man shows"
    # Markup that scdoc left as it was: an underscore or asterisk at the edge of
    # a word ("NAME_s", "FILE_,", "*word"), where names such as data_file or
    # DIR_A hold them only inside.
    stray='[A-Za-z0-9]_([^A-Za-z0-9]|$)|(^|[^A-Za-z0-9_])_[A-Za-z0-9]|[A-Z]_[a-z]|\*[A-Za-z]|[A-Za-z]\*'
    if grep -nE "$stray" "$work/$page.txt" > "$work/stray"; then
        fail "$page: markup shows as text: $(cat "$work/stray")"
    fi
    # Every line of the examples section that holds a command.
    sed -n '/^# EXAMPLES/,/^# /p' "$source" | grep -E '^[[:space:]]*quorvane' > "$work/commands" || true
    while IFS= read -r command; do
        command=$(sed -E 's/^[[:space:]]+//' <<< "$command")
        grep -qxF -- "$command" < <(sed -E 's/^[[:space:]]+//; s/[[:space:]]+$//' "$work/$page.txt") ||
            fail "$page: the example '$command' is not one line of its own"
    done < "$work/commands"
done
[ "$status" -eq 0 ] && echo "PASS: $*"
exit "$status"
