#!/usr/bin/env bash
# Takes the screenshots of the Windows window under docs/ from the real
# quorvane.exe under Wine, on Xvfb with openbox, in a private Wine prefix.
# Needs: bash scripts/install-deps.sh --docs, and a Windows build in
# build-windows/ (bash scripts/test-windows.sh, or the README's commands).
set -euo pipefail
# Wine converts names and arguments to Unicode by the locale's character set:
# UTF-8 always, also where no locale is set (a fresh machine).
export LC_ALL=C.UTF-8
cd "$(dirname "$0")/.."
root=$(pwd)
program=$root/build-windows/bin/quorvane.exe
[ -x "$program" ] || { echo "no $program: build for Windows first" >&2; exit 1; }
work=$(mktemp -d)
WINEPREFIX=$(bash tests/support/make_wine_prefix.sh)
export WINEPREFIX
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
cleanup() {
    "$(dirname "$wine")/wineserver" -k 2> /dev/null || true
    rm -rf "$work" "$WINEPREFIX"
}
trap cleanup EXIT

# A release folder (A, where the program starts) and what was installed from
# it, in the prefix's Windows folder, where Ctrl+B moves pane B.
release=$work/release-1.0
installed=$WINEPREFIX/drive_c/windows
mkdir -p "$release"
cp tests/fixtures/pe/winbuild.dll "$release/shellext.dll"
cp tests/fixtures/pe/winbuild_v2.dll "$installed/shellext.dll"
cp tests/fixtures/pe/first.dll "$release/sample.dll"
cp tests/fixtures/pe/first_v2.dll "$installed/sample.dll"
printf 'v1\n' > "$release/release_notes_for_build_2024_12_15_x86_64.txt"
printf 'v1.1\n' > "$installed/release_notes_for_build_2024_12_15_x86_64.txt"
export TZ=JST-9
touch -d '2024-12-15 09:05:08' "$release"/* "$installed/shellext.dll" "$installed/sample.dll" \
    "$installed/release_notes_for_build_2024_12_15_x86_64.txt"
touch -d '2024-12-16 13:00:00' "$installed/sample.dll" "$installed/shellext.dll"

cat > "$work/shoot.sh" << SHOT
set -e
export WINEDEBUG=-all LC_ALL=C.UTF-8
cd "$release"
"$wine" "$program" &
for i in \$(seq 100); do
    wid=\$(xdotool search --onlyvisible --name '^quorvane\$' | head -1)
    [ -n "\$wid" ] && break
    sleep 0.2
done
xdotool windowactivate --sync "\$wid"
# The pointer away from the window, where it shows no tool tip.
xdotool mousemove 0 0
sleep 0.5
xdotool key ctrl+b
sleep 0.5
xdotool key F5
# Down the report, where the long version strings stand: the keys wait for
# the comparison's end; the picture waits for them to be drawn.
xdotool key alt+a Tab Tab Tab Tab Tab Tab Tab Down Down Down Down Down Down Down Down
sleep 5
import -frame -window "\$wid" "$root/docs/windows-main-window.png"
xdotool key alt+F4
sleep 1
SHOT
bash tests/support/with_x_server.sh bash "$work/shoot.sh"
ls -l docs/windows-main-window.png
