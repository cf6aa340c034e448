#!/usr/bin/env bash
# Checks what scripts/package-windows.sh made, as a Windows user meets it:
# - the installer's tables (msiinfo), then, under wine64 in a private prefix,
#   its install (the programs, a comparison, the Start-menu shortcut, the help
#   document), its replacement by a newer installer, and its removal, which
#   leaves nothing behind;
# - the 32-bit installer's tables and its install and removal;
# - the portable zip: its listing, its fixed times and order (made again from
#   its own files, with other times and in another order, it is the same
#   bytes), and its command-line tool.
#   check_windows_installers.sh quorvane-<version>-x64.msi quorvane-<version>-x86.msi \
#                               quorvane-<version>-win64.zip
set -euo pipefail
# Wine converts names and arguments to Unicode by the locale's character set.
export LC_ALL=C.UTF-8
[ $# -eq 3 ] || { echo "usage: check_windows_installers.sh X64.msi X86.msi WIN64.zip" >&2; exit 2; }
msi=$(realpath "$1") msi_x86=$(realpath "$2") zip=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
wine_run=$root/tests/support/wine_run.sh
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(dirname "$wine")/wineserver
work=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-windows-package-XXXXXX")
WINEPREFIX=
cleanup() {
    if [ -n "$WINEPREFIX" ]; then
        "$wineserver" -k 2> /dev/null || true
        rm -rf "$WINEPREFIX"
    fi
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
# A path of this machine as Wine's drive Z: shows it.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

version=$(sed -n 's/^project(quorvane VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
[ "$(basename "$msi")" = "quorvane-$version-x64.msi" ] &&
    [ "$(basename "$msi_x86")" = "quorvane-$version-x86.msi" ] &&
    [ "$(basename "$zip")" = "quorvane-$version-win64.zip" ] ||
    fail "not named for the project's version $version: $*"
# The upgrade code never changes: with another one, a newer installer would
# install beside the older one instead of replacing it.
upgrade_code="{C339EEDB-DA5B-4D84-8936-6D73D14959A3}"
shortcut_name="quorvane ディレクトリ比較"
files="LICENSE.txt README.txt quorvane-cli.exe quorvane.HLP quorvane.exe"

table() {  # msi, table: its rows, tab-separated, without the three heading lines
    # (run in the work folder, where it writes a table's binary values as files)
    (cd "$work" && msiinfo export "$1" "$2") | tr -d '\r' | tail -n +4
}
property() { table "$1" Property | awk -F'\t' -v name="$2" '$1 == name { print $2 }'; }

check_tables() {  # msi, program files folder, component attributes, platform
    local msi=$1
    echo "== the tables of $(basename "$msi")"
    msiinfo suminfo "$msi" | grep -qx "Template: $4;1033" || fail "platform: $(msiinfo suminfo "$msi")"
    [ "$(property "$msi" ProductVersion)" = "$version" ] || fail "ProductVersion"
    [ "$(property "$msi" UpgradeCode)" = "$upgrade_code" ] || fail "UpgradeCode"
    [ "$(property "$msi" ProductName)" = quorvane ] || fail "ProductName"
    [ "$(property "$msi" ALLUSERS)" = 1 ] || fail "not installed for all users"
    [ "$(property "$msi" ARPPRODUCTICON)" = quorvane.ico ] || fail "no icon under Apps"
    # Strings in code page 932, the shortcut's Japanese name among them.
    msiinfo export "$msi" _ForceCodepage | tr -d '\r' | grep -qx $'932\t_ForceCodepage' ||
        fail "code page"
    [ "$(table "$msi" Directory | grep '^INSTALLFOLDER' | cut -f2,3)" = "$2"$'\tquorvane' ] ||
        fail "program folder: $(table "$msi" Directory)"
    [ "$(table "$msi" File | cut -f3 | sort | tr '\n' ' ')" = "$files " ] ||
        fail "files: $(table "$msi" File)"
    # One file a component, each the component's key, in the program folder.
    table "$msi" Component | awk -F'\t' -v attributes="$3" \
        '$3 != "INSTALLFOLDER" || $4 != attributes || $6 == "" { bad = 1 } END { exit bad }' ||
        fail "components: $(table "$msi" Component)"
    [ "$(table "$msi" Component | wc -l)" -eq 5 ] || fail "components: $(table "$msi" Component)"
    local shortcut
    shortcut=$(table "$msi" Shortcut | cut -f2,3,4,9)
    [ "$shortcut" = $'ProgramMenuFolder\t'"$shortcut_name"$'\tWindow\tquorvane.ico' ] ||
        fail "shortcut: $shortcut"
    [ "$(table "$msi" Icon)" = $'quorvane.ico\tIcon.quorvane.ico' ] &&
        cmp "$work/Icon/Icon.quorvane.ico" "$root/resources/icons/quorvane.ico" || fail "the icon"
    # A newer installed version is found and refused (2: only detect); an
    # older one is found and removed (1: features migrated).
    [ "$(table "$msi" Upgrade | cut -f1-3,5 | sort)" = "$upgrade_code		$version	1
$upgrade_code	$version		2" ] || fail "upgrade: $(table "$msi" Upgrade)"
    table "$msi" InstallExecuteSequence | grep -q '^RemoveExistingProducts' ||
        fail "an older version is not removed"
}
check_tables "$msi" ProgramFiles64Folder 256 x64
check_tables "$msi_x86" ProgramFilesFolder 0 Intel

WINEPREFIX=$(bash "$root/tests/support/make_wine_prefix.sh")
# No menu entries on this machine for the shortcuts made in the prefix.
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
drive_c=$WINEPREFIX/drive_c
program_folder="$drive_c/Program Files/quorvane"
everything() { (cd "$drive_c" && find . | LC_ALL=C sort); }
folder_listing() { (cd "$1" && find . -mindepth 1 -printf '%P\n' | LC_ALL=C sort | tr '\n' ' '); }
installed_products() { bash "$wine_run" uninstaller --list | tr -d '\r' | grep '|||quorvane$' || true; }
msiexec() {  # quietly, and until every process it started ended; its status
    local status=0
    bash "$wine_run" msiexec "$@" /qn || status=$?
    "$wineserver" -w
    return $status
}
everything > "$work/before"

echo "== install $(basename "$msi")"
msiexec /i "$(windows_path "$msi")" || fail "msiexec /i"
[ "$(installed_products)" = "$(property "$msi" ProductCode)|||quorvane" ] ||
    fail "installed products: $(installed_products)"
[ "$(folder_listing "$program_folder")" = "$files " ] ||
    fail "the program folder holds: $(folder_listing "$program_folder")"

echo "== the installed programs"
cli='C:\Program Files\quorvane\quorvane-cli.exe'
[ "$(bash "$wine_run" "$cli" --version)" = "quorvane-cli $version" ] || fail "--version"
mkdir -p "$work/a" "$work/b"
printf '1' > "$work/a/x.txt"
printf '22' > "$work/b/x.txt"
touch -d '2002-01-29 09:05:08' "$work/a/x.txt" "$work/b/x.txt"
status=0
out=$(bash "$wine_run" "$cli" compare "$(windows_path "$work/a")" "$(windows_path "$work/b")") ||
    status=$?
[ "$status" -eq 1 ] || fail "compare exit status $status"
[ "$out" = $'x.txt\nsize a: 1\n     b: 2\n\n差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数\n1 / 1\nAにだけ / Bにだけ\n0 / 0' ] || fail "compare printed: $out"
information=$(bash "$wine_run" "$cli" info 'C:\Program Files\quorvane\quorvane.exe')
grep -qx $'製品ﾊﾞｰｼﾞｮﾝ:\t'"$version" <<< "$information" || fail "the window's version: $information"

echo "== the Start-menu shortcut and the help document"
# The shortcut is named as the window describes itself.
grep -qx $'説明:\t\t'"$shortcut_name" <<< "$information" || fail "the window's description: $information"
# Windows puts an installation's shortcuts for all users in ProgramData's
# Start menu; Wine puts them in the user's.
links=$(cd "$drive_c" && find ProgramData/Microsoft/Windows/'Start Menu' \
    users/*/AppData/Roaming/Microsoft/Windows/'Start Menu' -name '*.lnk' -newer "$work/before")
[ "$(wc -l <<< "$links")" -eq 1 ] && [ "$(basename "$links")" = "$shortcut_name.lnk" ] &&
    [[ $links == */'Start Menu/Programs/'* ]] || fail "shortcuts: $links"
link=$(python3 "$here/shell_link.py" "$drive_c/$links")
product_code=$(property "$msi" ProductCode)
[ "$link" = 'target=C:\Program Files\quorvane\quorvane.exe
description=2つのディレクトリのファイルを更新日時・サイズ・バージョン情報で比較する
working_dir=C:\Program Files\quorvane\
arguments=
icon=C:\windows\Installer\'"$product_code"'\quorvane.ico' ] || fail "the shortcut: $link"
cmp "$drive_c/windows/Installer/$product_code/quorvane.ico" "$root/resources/icons/quorvane.ico" ||
    fail "the shortcut's icon"
# The window looks for its help document beside itself: the one written for
# Windows, as the Windows build made it.
cmp "$program_folder/quorvane.HLP" "$root/build-windows/bin/quorvane.HLP" || fail "the help document"
grep -q GetWindowsDirectory "$program_folder/quorvane.HLP" && ! grep -q 'drive_c\|<!-- begin\|<!-- end' "$program_folder/quorvane.HLP" ||
    fail "the help document is not the one for Windows"

echo "== a newer installer replaces it"
# The same files at the next version, from the same source.
msiextract -C "$work/extracted" "$msi" > /dev/null
newer_version=${version%.*}.$((${version##*.} + 1))
bash "$root/packaging/windows/make_msi.sh" "$work/extracted/quorvane" \
    "$newer_version" x64 "$work/newer.msi"
msiexec /i "$(windows_path "$work/newer.msi")" || fail "msiexec /i of the newer installer"
[ "$(installed_products)" = "$(property "$work/newer.msi" ProductCode)|||quorvane" ] ||
    fail "installed products after the upgrade: $(installed_products)"
status=0
msiexec /i "$(windows_path "$msi")" || status=$?
[ "$status" -ne 0 ] || fail "the older installer went over the newer one"
[ "$(installed_products)" = "$(property "$work/newer.msi" ProductCode)|||quorvane" ] ||
    fail "installed products after a downgrade was refused: $(installed_products)"

echo "== uninstall"
msiexec /x "$(windows_path "$work/newer.msi")" || fail "msiexec /x"
[ -z "$(installed_products)" ] || fail "still installed: $(installed_products)"
# Of all that the installations added, only the folder where Windows keeps
# installers may stay.
everything > "$work/after"
left=$(comm -13 "$work/before" "$work/after" | grep -vx './windows/Installer' || true)
[ -z "$left" ] || fail "left behind: $left"

echo "== the 32-bit installer, installed and removed"
msiexec /i "$(windows_path "$msi_x86")" || fail "msiexec /i of the 32-bit installer"
[ "$(folder_listing "$drive_c/Program Files (x86)/quorvane")" = "$files " ] ||
    fail "the 32-bit program folder holds: $(folder_listing "$drive_c/Program Files (x86)/quorvane")"
msiexec /x "$(windows_path "$msi_x86")" || fail "msiexec /x of the 32-bit installer"
everything > "$work/after"
left=$(comm -13 "$work/before" "$work/after" | grep -vx './windows/Installer' || true)
[ -z "$left" ] || fail "left behind by the 32-bit installer: $left"

echo "== the zip $(basename "$zip")"
folder=quorvane-$version-win64
listing=$(python3 -c 'import sys, zipfile
for entry in zipfile.ZipFile(sys.argv[1]).infolist():
    print(entry.filename, "%04d-%02d-%02d %02d:%02d:%02d" % entry.date_time)' "$zip")
stamp=$(date -u -d "@$(dpkg-parsechangelog -l "$root/packaging/changelog" -STimestamp)" '+%F %T')
expected="$folder/ $stamp"
for file in $files; do expected+=$'\n'"$folder/$file $stamp"; done
[ "$listing" = "$expected" ] || fail "the zip's listing: $listing"
python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' "$zip" "$work/zip"
# Made again from its files, with other times and given in another order.
touch -d '2011-11-11 11:11:11' "$work/zip/$folder/quorvane.exe"
touch "$work/zip/$folder/README.txt"
chmod 600 "$work/zip/$folder/LICENSE.txt"
reversed=()
for file in $files; do reversed=("$work/zip/$folder/$file" "${reversed[@]}"); done
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$root/packaging/changelog" -STimestamp) \
    python3 "$root/packaging/windows/make_zip.py" "$work/again.zip" "$folder" "${reversed[@]}"
cmp "$zip" "$work/again.zip" || fail "the zip is not made the same way again"
# The installer's files, the same programs.
for file in $files; do
    cmp "$work/zip/$folder/$file" "$work/extracted/quorvane/$file" ||
        fail "the zip's $file is not the installer's"
done
# The licence and the read-me as Windows text: UTF-8 with a byte order mark,
# CR LF line ends.
windows_text() { head -c 3 "$1" | cmp -s - <(printf '\xef\xbb\xbf') && ! grep -qv $'\r$' "$1"; }
windows_text "$work/zip/$folder/LICENSE.txt" || fail "LICENSE.txt is no Windows text"
tail -c +4 "$work/zip/$folder/LICENSE.txt" | tr -d '\r' | cmp - "$root/LICENSE" ||
    fail "LICENSE.txt is not the licence"
windows_text "$work/zip/$folder/README.txt" || fail "README.txt is no Windows text"
[ "$(head -n1 "$work/zip/$folder/README.txt" | tail -c +4)" = "quorvane $version for Windows"$'\r' ] ||
    fail "README.txt names no version"
# In Japanese too, the command-line tool: its commands, exit statuses and where
# its manual is; each command it names answers --help.
readme=$(tail -c +4 "$work/zip/$folder/README.txt" | tr -d '\r')
for said in "コマンドライン ツール quorvane-cli" "終了ステータス" "  0  違うファイルはありません。" \
            "  1  違うファイルがあります" "  2  エラーのため、比較できませんでした" \
            "quorvane-cli --help" "man quorvane-cli"; do
    grep -qF -- "$said" <<< "$readme" || fail "README.txt does not say: $said"
done
for command in compare save info; do
    grep -q "^  quorvane-cli $command " <<< "$readme" || fail "README.txt names no $command"
    bash "$wine_run" "$work/zip/$folder/quorvane-cli.exe" "$command" --help > /dev/null ||
        fail "quorvane-cli $command --help, as README.txt names it"
done
[ "$(bash "$wine_run" "$work/zip/$folder/quorvane-cli.exe" --version)" = "quorvane-cli $version" ] ||
    fail "the zip's quorvane-cli --version"
echo "PASS: the installers install, work, upgrade and leave nothing behind; the zip is reproducible"
