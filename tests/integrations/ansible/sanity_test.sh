#!/usr/bin/env bash
# The collection's documentation and code, as Ansible's own tools check them:
# ansible-doc renders every module and role; ansible-test sanity runs each of
# its checks that needs nothing but Debian's packages; and ansible-test's
# validate-modules checker (documentation against argument specs) runs
# directly, with Debian's voluptuous.
#   sanity_test.sh COLLECTIONS_DIR
set -euo pipefail
collections=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-ansible-sanity.XXXXXX")
trap 'rm -rf "$work"' EXIT
source "$here/ansible_env.sh"
python=/usr/bin/python3

echo "== ansible-doc"
ansible-doc -l quorvane.check > "$work/list"
for module in compare record fleet_report; do
    grep -q "^quorvane.check.$module " "$work/list" || { echo "ansible-doc -l lacks $module" >&2; exit 1; }
    ansible-doc quorvane.check.$module > "$work/$module.txt"
    for part in "QUORVANE.CHECK.${module^^}" "OPTIONS" "EXAMPLES:" "RETURN VALUES:"; do
        grep -q "$part" "$work/$module.txt" || { echo "ansible-doc $module shows no $part" >&2; exit 1; }
    done
done
grep -q '^= directory' "$work/compare.txt"  # a required option, as ansible-doc marks it
for role in fleet_check record_reference; do
    ansible-doc -t role quorvane.check.$role > "$work/$role.txt"
    grep -q '^= quorvane_directory' "$work/$role.txt" || { echo "ansible-doc shows no options of $role" >&2; exit 1; }
done

echo "== ansible-test sanity"
# ansible-test wants the collection at ansible_collections/NAMESPACE/NAME and
# writes into it: a copy. It keeps its caches under ~/.ansible/test, with no
# setting to move them, so its HOME is the test's folder.
root=$work/tree/ansible_collections/quorvane/check
mkdir -p "$(dirname "$root")"
cp -a "$collections/ansible_collections/quorvane/check" "$root"
version=$($python -c 'import sys; print("%d.%d" % sys.version_info[:2])')
# The checks whose Python packages ansible-test installs from PyPI into a
# virtual environment of its own cannot run offline; pslint needs PowerShell.
requirements=/usr/lib/python3/dist-packages/ansible_test/_data/requirements
run=() names=()
for test in $(cd "$root" && HOME=$work/home ansible-test sanity --list-tests 2>/dev/null); do
    [ "$test" = pslint ] || [ -e "$requirements/sanity.$test.txt" ] || { run+=(--test "$test"); names+=("$test"); }
done
echo "the checks that run: ${names[*]}"
(cd "$root" && HOME=$work/home ansible-test sanity --color no --python "$version" "${run[@]}")

echo "== validate-modules"
# Run as ansible-test runs it; the MIT licence is no GPLv3 header, as the
# ignore file of the collection says for ansible-test.
(cd "$root" && ANSIBLE_COLLECTIONS_PATH=$work/tree $python \
    /usr/lib/python3/dist-packages/ansible_test/_util/controller/sanity/validate-modules/validate.py \
    --format json --arg-spec --collection ansible_collections/quorvane/check --collection-version 0.1.0 \
    plugins/modules/*.py) > "$work/validate.json" || true
$python - "$work/validate.json" <<'EOF'
import json, sys
found = json.load(open(sys.argv[1]))
problems = [(path, e['code'], e['msg']) for path, result in found.items()
            for e in result['errors'] + result['traces'] if e.get('code') != 'missing-gplv3-license']
for problem in problems:
    print('%s: %s: %s' % problem, file=sys.stderr)
sys.exit(1 if problems or not found else 0)
EOF
echo "sanity checks passed"
