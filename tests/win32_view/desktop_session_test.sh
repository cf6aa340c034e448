#!/usr/bin/env bash
# Drives the real quorvane.exe under Wine from outside, with the keyboard, as
# a user does: Ctrl+A puts the Windows folder of the prefix in pane A, Ctrl+E
# its system folder in pane B, F5 compares and Ctrl+C copies the report. The
# clipboard must then hold the command line's report of the same folders byte
# for byte: as Windows programs read it (clipboard_text.exe), the report as
# -o writes it, CR LF after every line; read from the X server, the report on
# standard output, LF after every line (Wine hands text to X with LF line
# ends). Run through with_x_server.sh, with the test run's WINEPREFIX.
#   desktop_session_test.sh PROGRAM.exe CLI.exe CLIPBOARD_TEXT.exe FIXTURES_DIR
set -euo pipefail
# Wine converts names and arguments to Unicode by the locale's character set:
# UTF-8 always, also where no locale is set (a fresh machine).
export LC_ALL=C.UTF-8
program=$(realpath "$1")
cli=$(realpath "$2")
clipboard_text=$(realpath "$3")
fixtures=$(realpath "$4")
: "${WINEPREFIX:?set WINEPREFIX to the prefix of the test run}"
export WINEDEBUG=-all LC_ALL=C.UTF-8
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(dirname "$wine")/wineserver
work=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-session-XXXXXX")
windows=$WINEPREFIX/drive_c/windows
system=$windows/system32
app_pid=
placed=()
# The prefix's Wine server and its desktop belong to one X server: this one.
stop_wine() {
    "$wineserver" -k 2> /dev/null || true
    "$wineserver" -w 2> /dev/null || true
}
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2> /dev/null
    stop_wine
    for file in "${placed[@]}"; do rm -f "$file"; done
    rm -rf "$work"
}
trap cleanup EXIT
stop_wine

# shellcheck source=../support/session_steps.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/session_steps.sh"

# The same names in both folders, with other versions, sizes and dates: wide
# version lines, and a name in kana and kanji.
place() {  # source, target
    cp "$1" "$2"
    placed+=("$2")
}
place "$fixtures/pe/winbuild.dll" "$windows/quorvane_session_shellext.dll"
place "$fixtures/pe/winbuild_v2.dll" "$system/quorvane_session_shellext.dll"
printf 'v1\n' > "$work/notes"
place "$work/notes" "$windows/quorvane_session_ﾘﾘｰｽ情報.txt"
printf 'v1.1\n' > "$work/notes"
place "$work/notes" "$system/quorvane_session_ﾘﾘｰｽ情報.txt"
touch -d '2024-12-15 09:05:08' "${placed[@]}"
touch -d '2024-12-16 10:00:00' "$system"/quorvane_session_*

# What the command line reports of the same folders, the window's report as
# -o writes it; X programs get the clipboard's text from Wine with LF line ends.
expected=$WINEPREFIX/drive_c/quorvane-session-report.txt
placed+=("$expected")
status=0
"$wine" "$cli" compare --same-names-only 'C:\windows' 'C:\windows\system32' -o 'C:\quorvane-session-report.txt' \
    > /dev/null 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "the command line found no difference (exit status $status)"
grep -q $'^quorvane_session_shellext.dll\r$' "$expected" || fail "the report lacks the placed files"
sed 's/\r$//' "$expected" > "$work/expected-lf"

(cd "$work" && exec "$wine" "$program") > "$work/program.log" 2>&1 &
app_pid=$!
has_main() { xdotool search --onlyvisible --name '^quorvane$' > /dev/null 2>&1; }
wait_until 60 has_main || fail "the main window did not appear"
main=$(xdotool search --onlyvisible --name '^quorvane$' | head -n1)
xdotool windowactivate --sync "$main"

# The keys reach the window in the order they were pressed. Ctrl+C pressed
# while the comparison runs waits for its report, but not while its progress
# dialog holds the window: Ctrl+C again until the clipboard holds the report.
xdotool key ctrl+a ctrl+e F5
copied() {
    xdotool key ctrl+c
    xclip -o -selection clipboard > "$work/x-clipboard" 2> /dev/null && [ -s "$work/x-clipboard" ]
}
wait_until 60 copied || fail "Ctrl+C put nothing on the clipboard"
# Read again until two readings agree: one may have met the clipboard while a
# later Ctrl+C replaced what it held.
settled() {
    xclip -o -selection clipboard > "$work/x-clipboard-again" 2> /dev/null || return 1
    cmp -s "$work/x-clipboard" "$work/x-clipboard-again" && return
    mv "$work/x-clipboard-again" "$work/x-clipboard"
    return 1
}
wait_until 10 settled || fail "the clipboard did not settle"
same_bytes() {  # what, got, expected
    cmp -s "$2" "$3" && return
    echo "$1:" >&2
    od -c "$2" | head -20 >&2
    echo "expected:" >&2
    od -c "$3" | head -20 >&2
    fail "$1 differs from the command line's report"
}
"$wine" "$clipboard_text" 'C:\quorvane-session-clipboard.txt' || fail "no text on the Windows clipboard"
placed+=("$WINEPREFIX/drive_c/quorvane-session-clipboard.txt")
same_bytes "the Windows clipboard" "$WINEPREFIX/drive_c/quorvane-session-clipboard.txt" "$expected"
same_bytes "the X clipboard" "$work/x-clipboard" "$work/expected-lf"

xdotool key alt+F4
wait_until 20 bash -c "! kill -0 $app_pid 2> /dev/null" || fail "Alt+F4 did not end the program"
status=0
wait "$app_pid" || status=$?
app_pid=
[ "$status" -eq 0 ] || fail "the program ended with $status"
echo "PASS"
