#!/usr/bin/env bash
# Checks the two Debian packages as their users meet them. First what they
# depend on and hold; then the command-line package alone, installed with
# what it needs into a minimal Debian 12 tree without X (made by mmdebstrap,
# once, from this machine's apt sources), where it compares two folders.
# Then both installed here with apt-get: the programs on the PATH, the manual
# pages, the Ansible collection, the menu entry and metainfo, the help document
# found by the installed window, bash completion; then both removed, and
# nothing of them left.
#   check_installed_package.sh quorvane-cli_<version>_<arch>.deb quorvane_<version>_<arch>.deb
set -euo pipefail
cli_deb=$(realpath "$1")
window_deb=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/var/tmp}/quorvane-package-XXXXXX")
trap 'rm -rf --one-file-system "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
version=$(dpkg-deb -f "$cli_deb" Version)

echo "== what each package depends on and holds"
# Where ansible-core looks for collections without a setting.
collection=/usr/share/ansible/collections/ansible_collections/quorvane/check
cli_depends=$(dpkg-deb -f "$cli_deb" Depends)
# Nothing of a desktop: no Qt, X, OpenGL, Wayland or fonts.
if grep -Eiq 'qt|libx|libgl|libegl|libopengl|wayland|mesa|font|libdbus' <<< "$cli_depends"; then
    fail "quorvane-cli depends on a desktop: $cli_depends"
fi
for library in libc6 libstdc++6 liburing2 libssl3; do
    grep -q "\b$library\b" <<< "$cli_depends" || fail "quorvane-cli does not depend on $library: $cli_depends"
done
window_depends=$(dpkg-deb -f "$window_deb" Depends)
grep -qF "quorvane-cli (= $version)" <<< "$window_depends" ||
    fail "quorvane does not depend on quorvane-cli of its version: $window_depends"
grep -q 'libqt6widgets6' <<< "$window_depends" || fail "quorvane does not depend on Qt: $window_depends"
# Every file in one package only (folders are shared).
contents() { dpkg-deb --fsys-tarfile "$1" | tar -t | grep -v '/$' | sed 's|^\./|/|' | sort; }
contents "$cli_deb" > "$work/cli-contents"
contents "$window_deb" > "$work/window-contents"
both=$(comm -12 "$work/cli-contents" "$work/window-contents")
[ -z "$both" ] || fail "in both packages: $both"
for path in /usr/bin/quorvane-cli /usr/share/man/man1/quorvane-cli.1.gz \
    /usr/share/bash-completion/completions/quorvane-cli \
    /usr/share/doc/quorvane-cli/schema/report.schema.json \
    /usr/share/doc/quorvane-cli/schema/info.schema.json /usr/share/doc/quorvane-cli/copyright \
    $collection/galaxy.yml $collection/plugins/modules/compare.py \
    $collection/roles/fleet_check/tasks/main.yml $collection/playbooks/fleet_check.yml; do
    grep -qx "$path" "$work/cli-contents" || fail "quorvane-cli holds no $path"
done
# The collection's files, every one of them, and nothing of its tests.
(cd "$root/integrations/ansible/ansible_collections/quorvane/check" && find . -type f ! -path './tests/*' |
    sed "s|^\.|$collection|" | sort) > "$work/collection-files"
[ "$(grep "^$collection/" "$work/cli-contents")" = "$(cat "$work/collection-files")" ] ||
    fail "the collection in quorvane-cli: $(grep "^$collection/" "$work/cli-contents")"
for path in /usr/bin/quorvane /usr/share/quorvane/quorvane.HLP /usr/share/man/man1/quorvane.1.gz \
    /usr/share/applications/quorvane.desktop /usr/share/metainfo/io.github.quorvane.metainfo.xml \
    /usr/share/doc/quorvane/copyright; do
    grep -qx "$path" "$work/window-contents" || fail "quorvane holds no $path"
done

echo "== the licence: MIT"
for deb in "$cli_deb" "$window_deb"; do
    name=$(dpkg-deb -f "$deb" Package)
    dpkg-deb --fsys-tarfile "$deb" | tar -xO "./usr/share/doc/$name/copyright" > "$work/copyright"
    cmp -s "$work/copyright" "$root/packaging/copyright" || fail "$name: the copyright is not packaging's"
done
grep -qx 'License: MIT' "$work/copyright" || fail "the copyright names no MIT licence"
# The licence's text in the copyright file is the LICENSE file's, line for line.
# (The second "License: MIT" opens the paragraph that holds the text.)
awk '/^License: MIT$/ { n++; next } n == 2' "$work/copyright" | sed 's/^ \.$//; s/^ //' > "$work/licence"
sed -n '/^Permission/,$p' "$root/LICENSE" | cmp -s - "$work/licence" ||
    fail "the copyright's licence is not the LICENSE file's"
grep -q '<project_license>MIT</project_license>' "$root/resources/io.github.quorvane.metainfo.xml" ||
    fail "the metainfo names no MIT licence"

echo "== quorvane-cli alone, on a minimal Debian 12 without X"
# The package is installed, and the comparison run, in the tree while
# mmdebstrap has /proc, /sys and /dev mounted there (apt in the tree cannot
# see a package file outside it); what the tree holds is written beside it.
cat > "$work/in-tree.sh" << 'TREE'
set -eu
tree=$1 out=$2 deb=$3
cp "$deb" "$tree/tmp/"
DEBIAN_FRONTEND=noninteractive chroot "$tree" apt-get install -y -qq --no-install-recommends \
    "/tmp/$(basename "$deb")" > "$out/apt.log" 2>&1 || { cat "$out/apt.log" >&2; exit 1; }
rm "$tree/tmp/$(basename "$deb")"
chroot "$tree" dpkg-query -W -f '${Package}\n' > "$out/packages"
mkdir -p "$tree/root/a" "$tree/root/b"
printf '1' > "$tree/root/a/x.txt"
printf '22' > "$tree/root/b/x.txt"
touch -d '2002-01-29 09:05:08' "$tree/root/a/x.txt" "$tree/root/b/x.txt"
status=0
chroot "$tree" /usr/bin/env -i TZ=JST-9 /usr/bin/quorvane-cli compare /root/a /root/b \
    > "$out/compare" 2> "$out/compare.err" || status=$?
echo "$status" > "$out/compare.status"
chroot "$tree" /usr/bin/quorvane-cli --version > "$out/version"
for path in /usr/share/man/man1/quorvane-cli.1.gz /usr/share/bash-completion/completions/quorvane-cli; do
    [ -s "$tree$path" ] && echo "$path" >> "$out/installed"
done
TREE
sources=/etc/apt/sources.list.d/debian.sources
[ -f "$sources" ] || fail "$sources is missing: no apt sources for the minimal tree"
started=$(date +%s)
"${sudo[@]}" mmdebstrap --variant=minbase --mode=root --quiet \
    --aptopt='Acquire::Check-Valid-Until "false"' \
    --customize-hook="bash '$work/in-tree.sh' \"\$1\" '$work' '$cli_deb'" \
    bookworm "$work/tree" "$sources" > "$work/mmdebstrap.log" 2>&1 ||
    { cat "$work/mmdebstrap.log" >&2; fail "mmdebstrap with quorvane-cli"; }
echo "(the minimal tree took $(($(date +%s) - started)) s)"
grep -qx quorvane-cli "$work/packages" || fail "quorvane-cli is not installed in the tree"
desktop=$(grep -Ei '^(libx11|libxcb|libqt|qt6|libgl|libegl|libwayland|mesa|libdrm|fontconfig|fonts-|quorvane$)' \
    "$work/packages" || true)
[ -z "$desktop" ] || fail "quorvane-cli brought a desktop into the tree: $desktop"
[ "$(cat "$work/compare.status")" -eq 1 ] ||
    fail "compare in the tree: exit status $(cat "$work/compare.status"): $(cat "$work/compare.err")"
[ "$(cat "$work/compare")" = $'x.txt\nsize a: 1\n     b: 2\n\n差異ﾌｧｲﾙ数 / 同名ﾌｧｲﾙ数\n1 / 1\nAにだけ / Bにだけ\n0 / 0' ] ||
    fail "compare in the tree printed: $(cat "$work/compare")"
[ "$(cat "$work/version")" = "quorvane-cli $version" ] || fail "--version in the tree: $(cat "$work/version")"
[ "$(wc -l < "$work/installed")" -eq 2 ] || fail "the tree lacks the manual page or the completion"
echo "(the tree holds $(wc -l < "$work/packages") packages)"
"${sudo[@]}" rm -rf --one-file-system "$work/tree"

echo "== install both packages"
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "$cli_deb" "$window_deb" \
    > "$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "apt-get install"; }
dpkg-query -L quorvane-cli quorvane > "$work/files"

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

echo "== the Ansible collection, found without a setting"
# A home of its own: ansible-core writes its temporary files there.
collections=$(env -u ANSIBLE_COLLECTIONS_PATH -u ANSIBLE_COLLECTIONS_PATHS HOME="$work/home" \
    ansible-galaxy collection list quorvane.check 2>&1) || fail "ansible-galaxy: $collections"
grep -qx "# ${collection%/quorvane/check}" <<< "$collections" && grep -q '^quorvane\.check ' <<< "$collections" ||
    fail "ansible-galaxy finds no quorvane.check in ${collection%/quorvane/check}: $collections"
env -u ANSIBLE_COLLECTIONS_PATH -u ANSIBLE_COLLECTIONS_PATHS HOME="$work/home" \
    ansible-doc -t role quorvane.check.fleet_check > "$work/role" 2>&1 || fail "ansible-doc: $(cat "$work/role")"
grep -q quorvane_directory "$work/role" || fail "ansible-doc shows no role options: $(cat "$work/role")"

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
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get purge -y -qq quorvane quorvane-cli \
    > "$work/remove.log" 2>&1 || { cat "$work/remove.log" >&2; fail "apt-get purge"; }
for package in quorvane quorvane-cli; do
    ! dpkg-query -W "$package" > /dev/null 2>&1 || fail "$package still known to dpkg"
done
while read -r path; do
    [ -d "$path" ] && continue  # folders that other packages share stay
    [ ! -e "$path" ] || fail "left behind: $path"
done < "$work/files"
for folder in /usr/share/quorvane /usr/share/doc/quorvane /usr/share/doc/quorvane-cli "${collection%/check}"; do
    [ ! -e "$folder" ] || fail "left behind: $folder"
done
echo "PASS: the packages install, work (the command-line one without X) and leave nothing behind"
