#!/usr/bin/env bash
# The fleet check end to end, with Debian's Ansible: six hosts on this machine,
# five through the local connection with a folder each and one through real
# SSH, to an sshd that this test starts on a loopback port with a host key and
# a client key made for it, and stops afterwards, whatever happens. The
# machine's own sshd, /etc/ssh and ~/.ssh play no part.
#   fleet_test.sh QUORVANE_CLI FIXTURES_DIR COLLECTIONS_DIR
set -euo pipefail
cli=$1 fixtures=$2 collections=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-ansible-fleet.XXXXXX")
sshd_pid=
cleanup() {
    if [ -n "$sshd_pid" ]; then
        kill "$sshd_pid" 2>/dev/null || true
        wait "$sshd_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
source "$here/ansible_env.sh"

# The reference folder and each host's folder. Every file has the same time,
# so that only what a host changes differs.
stamp() { find "$@" -type f -exec touch -d '2024-05-01 10:00:00' {} +; }
ref=$work/ref
mkdir -p "$ref/bin" "$work/hosts" "$work/host-temp"
cp "$fixtures/pe/first.dll" "$ref/bin/app.dll"
printf 'release notes\n' > "$ref/readme.txt"
stamp "$ref"
for host in match_local match_ssh missing_file changed_version extra_file; do
    cp -a "$ref" "$work/hosts/$host"
done
rm "$work/hosts/missing_file/readme.txt"
cp "$fixtures/pe/first_v2.dll" "$work/hosts/changed_version/bin/app.dll"
printf 'x' > "$work/hosts/extra_file/$(printf '\377').txt"  # a name that is no UTF-8
printf 'x' > "$work/hosts/extra_file/=sum.txt"              # one a spreadsheet would run
stamp "$work/hosts"
# no_folder's folder is never made.

# As root, sshd needs its empty folder /run/sshd: it gets one of its own, in a
# mount namespace of its own, and the machine's /run stays as it is. The
# command keeps its process (unshare and sh exec), so $! is sshd itself.
# Where no mount namespace may be made (a container without CAP_SYS_ADMIN), an
# existing /run/sshd serves as it is.
own_run=()
if [ "$(id -u)" -eq 0 ] && unshare --mount true 2>/dev/null; then
    own_run=(unshare --mount --propagation private
             sh -c 'mount --bind "$0" /run && exec "$@"' "$work/run")
elif [ "$(id -u)" -eq 0 ] && [ ! -d /run/sshd ]; then
    echo "sshd as root needs /run/sshd, and no mount namespace can give it one here" >&2
    exit 1
fi

start_sshd() {
    local ssh=$work/ssh port i
    mkdir -m 700 "$ssh"
    ssh-keygen -q -t ed25519 -N '' -C quorvane-test-host -f "$ssh/host_key"
    ssh-keygen -q -t ed25519 -N '' -C quorvane-test-client -f "$ssh/client_key"
    cp "$ssh/client_key.pub" "$ssh/authorized_keys"
    port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    # Without PAM: keys only, and nothing of the machine's login configuration.
    cat > "$ssh/sshd_config" <<EOF
ListenAddress 127.0.0.1:$port
HostKey $ssh/host_key
PidFile $ssh/sshd.pid
AuthorizedKeysFile $ssh/authorized_keys
AuthenticationMethods publickey
PasswordAuthentication no
KbdInteractiveAuthentication no
PermitRootLogin prohibit-password
UsePAM no
StrictModes no
Subsystem sftp internal-sftp
EOF
    echo "[127.0.0.1]:$port $(cat "$ssh/host_key.pub")" > "$ssh/known_hosts"
    mkdir -m 755 "$work/run" "$work/run/sshd"
    "${own_run[@]}" /usr/sbin/sshd -t -f "$ssh/sshd_config"
    "${own_run[@]}" /usr/sbin/sshd -D -e -f "$ssh/sshd_config" 2> "$ssh/sshd.log" &
    sshd_pid=$!
    for ((i = 0; i < 1200; i++)); do
        grep -q "Server listening on 127.0.0.1 port $port" "$ssh/sshd.log" && break
        if ! kill -0 "$sshd_pid" 2>/dev/null; then
            echo "the test's sshd did not start:" >&2
            cat "$ssh/sshd.log" >&2
            exit 1
        fi
        sleep 0.1
    done
    grep -q "Server listening on 127.0.0.1 port $port" "$ssh/sshd.log" || {
        echo "the test's sshd does not listen:" >&2
        cat "$ssh/sshd.log" >&2
        exit 1
    }
    ssh_port=$port
}
start_sshd

# A port where nothing listens: the host no_ssh cannot be reached.
closed_port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
ssh_args="-o UserKnownHostsFile=$work/ssh/known_hosts -o GlobalKnownHostsFile=/dev/null"
ssh_args+=" -o StrictHostKeyChecking=yes -o IdentitiesOnly=yes -o IdentityAgent=none"
cat > "$work/inventory" <<EOF
[fleet]
match_local
match_ssh ansible_connection=ssh ansible_host=127.0.0.1 ansible_port=$ssh_port ansible_user=$(id -un) ansible_ssh_private_key_file=$work/ssh/client_key ansible_ssh_common_args='$ssh_args'
missing_file
changed_version
no_folder
extra_file
no_ssh ansible_connection=ssh ansible_host=127.0.0.1 ansible_port=$closed_port ansible_user=$(id -un) ansible_ssh_private_key_file=$work/ssh/client_key ansible_ssh_common_args='$ssh_args'

[fleet:vars]
ansible_connection=local
quorvane_directory=$work/hosts/{{ inventory_hostname }}
quorvane_cli=$cli
quorvane_temp_dir=$work/host-temp
EOF

# Every temporary folder on the hosts (Ansible's, and the one record_reference
# makes) is gone again after each run.
left_on_hosts() {
    local left
    left=$(find "$work/host-temp" "$work/ansible-remote" -mindepth 1)
    [ -z "$left" ] || { echo "left on the hosts:" >&2; echo "$left" >&2; exit 1; }
}

cd "$work"  # where the record and the report land, as for a user

echo "== record the reference on match_ssh, over SSH, and fetch it"
ansible-playbook -i inventory quorvane.check.record_reference \
    -e quorvane_reference_host=match_ssh -e quorvane_record=release.dat -e quorvane_recursive=true
"$cli" save -r "$ref" by-cli.dat
cmp release.dat by-cli.dat
grep -q "Accepted publickey for $(id -un) from 127.0.0.1" "$work/ssh/sshd.log" || {
    echo "match_ssh was not reached through the test's sshd" >&2
    exit 1
}
left_on_hosts

echo "== compare the fleet with the record"
status=0
ansible-playbook -i inventory quorvane.check.fleet_check -f 7 \
    -e quorvane_record=release.dat -e quorvane_recursive=true | tee fleet.log || status=$?
# The hosts that failed or differ fail after the report is written.
[ "$status" -eq 2 ] || { echo "ansible-playbook ended with $status, not 2" >&2; exit 1; }
/usr/bin/python3 "$here/check_fleet_report.py" quorvane-fleet-report.json quorvane-fleet-report.csv \
    fleet.log "$work" "$closed_port"
left_on_hosts

echo "== the same in check mode, two hosts, differences not failing"
ansible-playbook -i inventory quorvane.check.fleet_check --check -l match_local,changed_version \
    -e quorvane_record=release.dat -e quorvane_recursive=true -e quorvane_report=checked \
    -e quorvane_fail_on_difference=false
/usr/bin/python3 - <<'EOF'
import json
report = json.load(open('checked.json', encoding='utf-8'))
outcomes = [(h['host'], h['outcome']) for h in report['hosts']]
assert outcomes == [('match_local', 'same'), ('changed_version', 'differs')], outcomes
EOF
left_on_hosts
echo "fleet test passed"
