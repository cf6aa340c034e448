#!/usr/bin/env bash
# Checks the README's set-up on a fresh machine: makes a minimal Debian 12 tree
# with mmdebstrap (from this machine's apt sources), puts a clean clone of the
# committed HEAD in it, and runs the README's test command there, in a chroot
# with /proc, /sys and /dev (with /dev/pts and /dev/shm) bound, as root. The
# tree is removed afterwards, also after a failure or Ctrl+C. Needs root.
#   bash scripts/check-fresh.sh                 runs bash scripts/test.sh
#   bash scripts/check-fresh.sh COMMAND [ARG ...]  runs that instead, in the clone
#                                               (a quick check of the mechanics)
# QUORVANE_FUZZ_SECONDS is passed on; the tree is made under $TMPDIR (/var/tmp).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(id -u)" -ne 0 ]; then
    echo "check-fresh.sh: run it as root: it makes a Debian tree and enters it" >&2
    exit 2
fi
command=("$@")
[ ${#command[@]} -gt 0 ] || command=(bash scripts/test.sh)
sources=/etc/apt/sources.list.d/debian.sources
[ -f "$sources" ] || { echo "check-fresh.sh: $sources is missing" >&2; exit 2; }
revision=$(git rev-parse HEAD)
bash scripts/install-deps.sh --fresh-check

work=$(mktemp -d "${TMPDIR:-/var/tmp}/quorvane-fresh-XXXXXX")
tree=$work/root
mounted=()  # in the order they were made

# Whether anything is still mounted at or below the work folder.
mounted_below_work() { awk -v w="$work" '$2 == w || index($2, w "/") == 1 { found = 1 } END { exit !found }' /proc/self/mounts; }

cleanup() {
    local status=$? i pid
    trap - EXIT INT TERM
    # What the command left running in the tree (a server, a Wine process).
    for pid in $(ls /proc | grep -E '^[0-9]+$'); do
        [ "$(readlink "/proc/$pid/root" 2>/dev/null)" = "$tree" ] && kill -KILL "$pid" 2>/dev/null
    done
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" 2>/dev/null || umount --lazy "${mounted[i]}" || true
    done
    # Never remove a tree that still holds the machine's /dev, /proc or /sys.
    if mounted_below_work; then
        echo "check-fresh.sh: something is still mounted below $work; it was left there" >&2
    else
        rm -rf --one-file-system "$work"
    fi
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

echo "== a minimal Debian 12 tree in $tree"
mmdebstrap --variant=minbase --mode=root --quiet \
    --aptopt='Acquire::Check-Valid-Until "false"' \
    bookworm "$tree" "$sources"

echo "== a clean clone of $revision"
git init --quiet "$tree/root/quorvane"
git -C "$tree/root/quorvane" fetch --quiet --no-tags "$PWD" "$revision"
git -C "$tree/root/quorvane" checkout --quiet --detach FETCH_HEAD

echo "== run: ${command[*]}"
cp -L /etc/resolv.conf "$tree/etc/resolv.conf"
# The tree's root is left as it is, no mount point: the programs take / for a
# drive even there.
# A machine's service manager makes /run/sshd once the SSH server is
# installed; a chroot has none, and unshare cannot make / private where / is
# no mount point, so the fleet test's sshd finds its folder here.
mkdir -p "$tree/run/sshd"
for place in proc sys dev dev/pts dev/shm; do
    mount --bind "/$place" "$tree/$place" && mounted+=("$tree/$place")
done
variables=(HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin)
[ -n "${QUORVANE_FUZZ_SECONDS:-}" ] && variables+=("QUORVANE_FUZZ_SECONDS=$QUORVANE_FUZZ_SECONDS")
status=0
chroot "$tree" /usr/bin/env -i "${variables[@]}" /bin/bash -c 'cd /root/quorvane && exec "$@"' \
    check-fresh "${command[@]}" || status=$?
if [ "$status" -eq 0 ]; then
    echo "PASS: ${command[*]} on a fresh Debian 12 tree"
else
    echo "FAIL: ${command[*]} on a fresh Debian 12 tree exited with $status"
fi
exit "$status"
