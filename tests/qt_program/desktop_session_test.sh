#!/usr/bin/env bash
# Drives the real desktop program on the X server it is given (DISPLAY), with
# the keyboard, as a user does: wide report lines, a report saved after them,
# the information box from the keyboard, and quitting with the help window
# open. Run through with_x_server.sh.
#   desktop_session_test.sh PROGRAM FIXTURES_DIR
set -euo pipefail
program=$1
fixtures=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-session-XXXXXX")
app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=../support/session_steps.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/session_steps.sh"

windows_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | wc -l; }
has_windows() { [ "$(windows_named "$1")" -ge "$2" ]; }
has_no_window() { [ "$(windows_named "$1")" -eq 0 ]; }
is_gone() { ! kill -0 "$app_pid" 2>/dev/null; }
# The help window, named after its document when the document was found.
help='^quorvane (ﾍﾙﾌﾟ|ヘルプ)$'

# A release folder (A, where the program starts) and an installation (B, the
# Windows folder of a private Wine prefix, which Ctrl+B moves pane B to).
release=$work/release
installed=$work/wine/drive_c/windows
mkdir -p "$release" "$installed"
cp "$fixtures/pe/winbuild.dll" "$release/shellext.dll"
cp "$fixtures/pe/winbuild_v2.dll" "$installed/shellext.dll"
wide=release_notes_for_build_2024_12_15_x86_64.txt
printf 'v1\n' >"$release/$wide"
printf 'v1.1\n' >"$installed/$wide"
for i in $(seq 1 40); do
    printf 'x' >"$release/part$i.bin"
    printf 'x' >"$installed/part$i.bin"
done
touch -d '2024-12-15 09:05:08' "$release"/* "$installed"/*
touch -d '2024-12-16 10:00:00' "$installed"/part*.bin

start_program() {  # [folder A] [Wine prefix, whose Windows folder Ctrl+B gives pane B]
    (cd "${1:-$release}" && exec env WINEPREFIX="${2:-$work/wine}" TZ=JST-9 "$program") &
    app_pid=$!
    wait_until 20 has_windows '^quorvane$' 1 || fail "the main window did not appear"
    main=$(xdotool search --onlyvisible --name '^quorvane$' | head -n1)
    xdotool windowactivate --sync "$main"
}

expect_exit_zero() {
    wait_until 10 is_gone || fail "$1: the program is still running"
    local status=0
    wait "$app_pid" || status=$?
    app_pid=
    [ "$status" -eq 0 ] || fail "$1: exit status $status"
}

# Keys reach the window in the order they were pressed; those pressed during
# a comparison wait for its end. Only a new window needs waiting for: until
# it is active, typed keys would go to the one before.
program_windows() { xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | wc -l; }
has_program_windows() { [ "$(program_windows)" -ge "$1" ]; }
another_is_active() {  # the program's window that is active, other than the main window
    local active
    active=$(xdotool getactivewindow 2>/dev/null) || return 1
    [ "$active" != "$main" ] && xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | grep -qx "$active"
}

echo "== wide lines: compare, then save the report with the keyboard"
start_program
report=$work/report.txt
xdotool key ctrl+b F5 ctrl+w
wait_until 20 another_is_active ||
    fail "Ctrl+W after the comparison showed no file dialog (did the program die on a wide report?)"
xdotool type --delay 10 "$report"
xdotool key Return
wait_until 10 test -s "$report" || fail "the window took no keys after the comparison"
grep -q $'file a: 10.0.19041.1 (WinBuild.160101.0800)\r$' "$report" || fail "no wide version line"
grep -q $' ver b: 10.0.19041.3636 (WinBuild.160101.0800)\r$' "$report" || fail "no wide version line of B"
grep -q "^$wide"$'\r$' "$report" || fail "no wide name"
grep -q $'^42 / 42\r$' "$report" || fail "wrong summary: $(tail -n1 "$report")"

echo "== the information box from the keyboard"
xdotool windowactivate --sync "$main"
xdotool key alt+a Tab Tab Down Return
wait_until 10 has_windows '^quorvane$' 2 || fail "Enter in a file list showed no information box"
wait_until 10 another_is_active || fail "the information box did not become active"
xdotool key Return
wait_until 10 has_windows '^quorvane$' 1 || fail "the information box did not close"
[ "$(windows_named '^quorvane$')" -eq 1 ] || fail "the information box did not close"
xdotool key alt+F4
expect_exit_zero "closing the main window"

echo "== Esc at once after F5 stops the comparison"
many=$work/many
many_b=$work/wine-many/drive_c/windows
mkdir -p "$many" "$many_b"
(cd "$many" && seq 1 20000 | sed 's/$/.bin/' | xargs touch -d '2024-12-15 09:05:08')
(cd "$many_b" && seq 1 20000 | sed 's/$/.bin/' | xargs touch -d '2024-12-16 10:00:00')
start_program "$many" "$work/wine-many"
stopped=$work/stopped.txt
# B's folder is read first, and Esc while it is read would stop the reading:
# F1, which waits for the reading with every other key, shows when it is done.
xdotool key ctrl+b F1
wait_until 20 has_windows "$help" 1 || fail "F1 after Ctrl+B opened no help window"
xdotool windowactivate --sync "$main"
xdotool key F5 Escape ctrl+w
wait_until 20 another_is_active || fail "Ctrl+W showed no file dialog after a stopped comparison"
xdotool type --delay 10 "$stopped"
xdotool key Return
wait_until 20 test -s "$stopped" || fail "the window took no keys after the stopped comparison"
tail -n1 "$stopped" | grep -q '^比較を中止しました (' || fail "Esc did not stop the comparison: $(tail -n1 "$stopped")"
xdotool windowactivate --sync "$main"
xdotool key alt+F4
expect_exit_zero "closing the main window after a stopped comparison"

echo "== quitting through the menu with the help window open"
start_program
xdotool key F1
wait_until 10 has_windows "$help" 1 || fail "F1 opened no help window"
xdotool windowactivate --sync "$main"
windows=$(program_windows)
xdotool key alt+f
wait_until 10 has_program_windows $((windows + 1)) || fail "Alt+F opened no menu"
xdotool key x
expect_exit_zero "File > Exit with the help window open"
has_no_window "$help" || fail "the help window stayed"

echo "== closing the main window with the help window open"
start_program
xdotool key F1
wait_until 10 has_windows "$help" 1 || fail "F1 opened no help window"
xdotool windowactivate --sync "$main"
xdotool key alt+F4
expect_exit_zero "the close box with the help window open"
echo "PASS"
