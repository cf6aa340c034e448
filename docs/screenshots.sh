#!/usr/bin/env bash
# Takes the screenshots under docs/ from a real window under Xvfb.
# Needs what bash scripts/install-deps.sh --docs installs, and a build in build/.
set -euo pipefail
# xdotool finds the dialogs by their Japanese titles only in a UTF-8 locale.
export LC_ALL=C.UTF-8
cd "$(dirname "$0")/.."
root=$(pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A release folder and what was installed from it, in the Wine prefix's
# Windows folder so that Ctrl+B moves pane B there.
release=$work/release-1.0
installed=$work/wine/drive_c/windows
mkdir -p "$release" "$installed"
cp tests/fixtures/pe/winbuild.dll "$release/shellext.dll"
cp tests/fixtures/pe/winbuild_v2.dll "$installed/shellext.dll"
cp tests/fixtures/pe/winbuild.dll "$release/shellext_resources.dll"
cp tests/fixtures/pe/winbuild_v2.dll "$installed/shellext_resources.dll"
cp tests/fixtures/pe/first.dll "$release/sample.dll"
cp tests/fixtures/pe/first_v2.dll "$installed/sample.dll"
printf 'v1\n' > "$release/release_notes_for_build_2024_12_15_x86_64.txt"
printf 'v1.1\n' > "$installed/release_notes_for_build_2024_12_15_x86_64.txt"
printf 'x' > "$release/same.txt"
cp "$release/same.txt" "$installed/same.txt"
export TZ=JST-9
touch -d '2024-12-15 09:05:08' "$release"/* "$installed"/*
touch -d '2024-12-16 13:00:00' "$installed/sample.dll" "$installed"/shellext*.dll

"$root/build/bin/quorvane-cli" save "$release" "$work/release.dat"

cat > "$work/shoot.sh" <<SHOT
set -e
cd "$release"
WINEPREFIX="$work/wine" "$root/build/bin/quorvane" &
pid=\$!
sleep 2
wid=\$(xdotool search --onlyvisible --name '^quorvane\$' | head -1)
xdotool windowactivate --sync "\$wid"
sleep 0.3
xdotool key ctrl+b
sleep 0.3
xdotool key F5
sleep 0.8
# Down the report and to the right, where the long version strings end.
eval \$(xdotool getwindowgeometry --shell "\$wid")
xdotool mousemove \$((X + 300)) \$((Y + 120))
xdotool click --repeat 6 5
xdotool click --repeat 12 7
xdotool mousemove \$((X + 300)) \$((Y + 300))
sleep 1.5
import -window "\$wid" "$root/docs/main-window.png"

# The save dialog of directory A.
xdotool key ctrl+s
sleep 0.8
dlg=\$(xdotool search --onlyvisible --name 'Aﾃﾞｨﾚｸﾄﾘ情報を保存' | head -1)
import -window "\$dlg" "$root/docs/save-dialog.png"
xdotool key Escape
sleep 0.5

# The About box, from the help menu.
xdotool windowactivate --sync "\$wid"
xdotool key alt+h
sleep 0.3
xdotool key a
sleep 0.8
about=\$(xdotool search --onlyvisible --name 'ﾊﾞｰｼﾞｮﾝ情報' | head -1)
import -window "\$about" "$root/docs/about-box.png"
xdotool key Return
sleep 0.5

# Data-file mode: the release recorded earlier against what is installed.
xdotool windowactivate --sync "\$wid"
xdotool key ctrl+o
sleep 1
xdotool type --delay 20 "$work/release.dat"
xdotool key Return
sleep 0.8
xdotool windowactivate --sync "\$wid"
xdotool key F5
sleep 0.8
import -window "\$wid" "$root/docs/data-file-mode.png"
kill \$pid
SHOT
bash tests/support/with_x_server.sh bash "$work/shoot.sh"
ls docs/*.png
