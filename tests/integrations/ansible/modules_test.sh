#!/usr/bin/env bash
# The collection's modules, run by Debian's ansible-playbook on this machine
# (local connection) against real folders and the real quorvane-cli.
#   modules_test.sh QUORVANE_CLI FIXTURES_DIR COLLECTIONS_DIR
set -euo pipefail
cli=$1 fixtures=$2 collections=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-ansible-modules.XXXXXX")
trap 'rm -rf "$work"' EXIT
source "$here/ansible_env.sh"

# Every file of every folder has the same time, so that only what the test
# changes differs.
stamp() { find "$@" -type f -exec touch -d '2024-05-01 10:00:00' {} +; }
mkdir -p "$work/ref/bin"
cp "$fixtures/pe/first.dll" "$work/ref/bin/app.dll"
printf 'release notes\n' > "$work/ref/readme.txt"
stamp "$work/ref"
cp -a "$work/ref" "$work/same"
cp -a "$work/ref" "$work/-dash"
cp -a "$work/ref" "$work/newer"
cp "$fixtures/pe/first_v2.dll" "$work/newer/bin/app.dll"
cp -a "$work/ref" "$work/fewer"
rm "$work/fewer/readme.txt"
printf 'x' > "$work/fewer/$(printf '\377').txt"
stamp "$work/newer" "$work/fewer"

ansible-playbook -i localhost, -c local "$here/modules_test.yml" \
    -e "cli=$cli" -e "work=$work"
# Each module's temporary folder on the host, with the record that compare's
# src carried, is gone again.
left=$(find "$work/ansible-remote" -mindepth 1)
[ -z "$left" ] || { echo "left on the host:" >&2; echo "$left" >&2; exit 1; }
