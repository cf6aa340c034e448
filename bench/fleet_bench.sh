#!/usr/bin/env bash
# A fleet of 50 hosts on this machine (ansible_connection=local, a folder of
# 1,000 files each, one in ten a PE file) checked against one record by the
# collection's fleet_check playbook with 10 forks, and the same 50 comparisons
# as 50 quorvane-cli runs one after the other: what Ansible itself costs.
# Prints "fleet_ms N", "sequential_ms N" and "hosts_in_report N".
#   fleet_bench.sh QUORVANE_CLI OUT_DIR
set -euo pipefail
cli=$(realpath "$1")
out=$(realpath "$2")
root=$(cd "$(dirname "$0")/.." && pwd)
hosts=50 files=1000
work=$out/fleet-$hosts

if [ ! -f "$work/.complete" ]; then
    rm -rf "$work"
    mkdir -p "$work/ref" "$work/hosts"
    for ((i = 0; i < files; i++)); do
        if ((i % 10 == 0)); then
            cp "$root/tests/fixtures/pe/first.dll" "$work/ref/lib$i.dll"
        else
            head -c $((1024 + i)) /dev/zero > "$work/ref/data$i.bin"
        fi
    done
    for ((h = 1; h <= hosts; h++)); do cp -a "$work/ref" "$work/hosts/host$h"; done
    touch "$work/.complete"
fi
"$cli" save "$work/ref" "$work/release.dat"

collections=$root/integrations/ansible
source "$root/tests/integrations/ansible/ansible_env.sh"
{
    echo "[fleet]"
    for ((h = 1; h <= hosts; h++)); do echo "host$h"; done
    echo "[fleet:vars]"
    echo "ansible_connection=local"
    echo "quorvane_directory=$work/hosts/{{ inventory_hostname }}"
    echo "quorvane_cli=$cli"
} > "$work/inventory"

cd "$work"
rm -f quorvane-fleet-report.json
start=$(date +%s%N)
ansible-playbook -i inventory quorvane.check.fleet_check -f 10 -e quorvane_record=release.dat > fleet.log
fleet=$(( ($(date +%s%N) - start) / 1000000 ))
in_report=$(/usr/bin/python3 -c '
import json
report = json.load(open("quorvane-fleet-report.json", encoding="utf-8"))
print(report["summary"]["same"])')

"$cli" compare -u --format json --data release.dat hosts/host1 > /dev/null  # warm
start=$(date +%s%N)
for ((h = 1; h <= hosts; h++)); do
    "$cli" compare -u --format json --data release.dat "hosts/host$h" > /dev/null
done
sequential=$(( ($(date +%s%N) - start) / 1000000 ))

echo "fleet_ms $fleet"
echo "sequential_ms $sequential"
echo "hosts_in_report $in_report"
