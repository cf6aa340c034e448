#!/usr/bin/env bash
# Installs the Debian package given with apt-get, checks what it installed as
# a user meets it (the programs on the PATH, the manual pages, the menu entry
# and metainfo, the help document found by the installed window, bash
# completion), then removes it and checks that nothing of it is left.
#   check_installed_package.sh quorvane_<version>_<arch>.deb
set -euo pipefail
deb=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-package-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

echo "== install $deb"
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "$deb" > "$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "apt-get install"; }
dpkg-query -L quorvane > "$work/files"

echo "== the programs, from /usr/bin"
[ "$(command -v quorvane-cli)" = /usr/bin/quorvane-cli ] || fail "quorvane-cli is not /usr/bin's"
[ "$(command -v quorvane)" = /usr/bin/quorvane ] || fail "quorvane is not /usr/bin's"
/usr/bin/quorvane-cli --version | grep -qx 'quorvane-cli [0-9.]*' || fail "--version"
mkdir -p "$work/a" "$work/b"
printf '1' > "$work/a/x.txt"
printf '22' > "$work/b/x.txt"
touch -d '2002-01-29 09:05:08' "$work/a/x.txt" "$work/b/x.txt"
status=0
out=$(/usr/bin/quorvane-cli compare "$work/a" "$work/b") || status=$?
[ "$status" -eq 1 ] || fail "compare exit status $status"
[ "$out" = $'x.txt\nsize a: 1\n     b: 2\n\n差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数\n1 / 1\nAにだけ / Bにだけ\n0 / 0' ] || fail "compare printed: $out"

echo "== the manual pages"
[ "$(man -w quorvane-cli)" = /usr/share/man/man1/quorvane-cli.1.gz ] || fail "man -w quorvane-cli"
[ "$(man -w quorvane)" = /usr/share/man/man1/quorvane.1.gz ] || fail "man -w quorvane"
man quorvane-cli 2>/dev/null | grep -q 'EXIT STATUS' || fail "man quorvane-cli shows no exit status"

echo "== the menu entry, the icon and the metainfo"
desktop-file-validate /usr/share/applications/quorvane.desktop || fail "desktop-file-validate"
appstreamcli validate --no-net /usr/share/metainfo/io.github.quorvane.metainfo.xml ||
    fail "appstreamcli validate"
for icon in 32x32/apps/quorvane.png scalable/apps/quorvane.svg; do
    [ -s "/usr/share/icons/hicolor/$icon" ] || fail "no icon $icon"
done

echo "== the help document, found by the installed window"
# The help window takes the document's title once it found the document.
cat > "$work/help.sh" <<HELP
set -e
cd "$work"
# Started as on a fresh machine, with no locale set: the window still names
# its windows so that other programs read their Japanese titles.
env -u LANG -u LC_ALL -u LC_CTYPE /usr/bin/quorvane & pid=\$!
trap 'kill \$pid 2>/dev/null' EXIT
for i in \$(seq 100); do xdotool search --onlyvisible --name '^quorvane\$' > /dev/null && break; sleep 0.1; done
# A key pressed while the new window still settles may be lost: F1 is pressed
# again until the help window shows. xdotool matches a name beyond ASCII only
# in a UTF-8 locale.
for attempt in \$(seq 10); do
    xdotool windowactivate --sync "\$(xdotool search --onlyvisible --name '^quorvane\$' | head -n1)"
    xdotool key F1
    for i in \$(seq 20); do
        LC_ALL=C.UTF-8 xdotool search --onlyvisible --name '^quorvane ヘルプ\$' > /dev/null && exit 0
        sleep 0.1
    done
done
exit 1
HELP
bash "$here/../support/with_x_server.sh" bash "$work/help.sh" || fail "the installed window found no help document"

echo "== bash completion"
completion=$(bash -c 'source /usr/share/bash-completion/bash_completion
    _completion_loader quorvane-cli
    complete -p quorvane-cli
    COMP_LINE="quorvane-cli co"; COMP_POINT=${#COMP_LINE}
    COMP_WORDS=(quorvane-cli co); COMP_CWORD=1
    _quorvane_cli; echo "${COMPREPLY[*]}"')
grep -q -- '-F _quorvane_cli quorvane-cli' <<< "$completion" || fail "completion not loaded: $completion"
[ "$(tail -n1 <<< "$completion")" = compare ] || fail "completion of 'co': $completion"

echo "== remove"
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get purge -y -qq quorvane > "$work/remove.log" 2>&1 ||
    { cat "$work/remove.log" >&2; fail "apt-get purge"; }
! dpkg-query -W quorvane > /dev/null 2>&1 || fail "still known to dpkg"
while read -r path; do
    [ -d "$path" ] && continue  # folders that other packages share stay
    [ ! -e "$path" ] || fail "left behind: $path"
done < "$work/files"
for folder in /usr/share/quorvane /usr/share/doc/quorvane; do
    [ ! -e "$folder" ] || fail "left behind: $folder"
done
echo "PASS: the package installs, works and leaves nothing behind"
