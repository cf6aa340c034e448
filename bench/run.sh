#!/usr/bin/env bash
# Times quorvane-cli compare on two generated directories of N files each
# against the exact-work floor and the stat-only floor, in one run, and prints
# the ratios. Warm cache: every command runs once before it is timed, and the
# best of five runs counts.
#   bash bench/run.sh [N]        (default 100000)
set -euo pipefail
cd "$(dirname "$0")/.."
n=${1:-100000}
bash scripts/install-deps.sh
bash scripts/build.sh build-bench -DCMAKE_BUILD_TYPE=Release -DQUORVANE_TESTS=OFF -DQUORVANE_BENCH=ON

tree=${QUORVANE_BENCH_DIR:-bench/out}/tree-$n
if [ ! -f "$tree/.complete" ]; then
    rm -rf "$tree"
    mkdir -p "$tree"
    echo "making $tree"
    build-bench/bin/make_tree "$tree" "$n"
    touch "$tree/.complete"
fi

best_ms() {  # command...
    "$@" > /dev/null || [ $? -eq 1 ]
    local best=
    for _ in 1 2 3 4 5; do
        local start end
        start=$(date +%s%N)
        "$@" > /dev/null || [ $? -eq 1 ]
        end=$(date +%s%N)
        local ms=$(( (end - start) / 1000000 ))
        if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
    done
    echo "$best"
}

cli=$(best_ms build-bench/bin/quorvane-cli compare "$tree/a" "$tree/b")
floor=$(best_ms build-bench/bin/exact_work_floor "$tree/a" "$tree/b")
stat=$(best_ms build-bench/bin/stat_floor "$tree/a" "$tree/b")
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }

echo "2 x $n files, 1% differing, warm cache (best of 5)"
printf '  quorvane-cli compare   %6d ms\n' "$cli"
printf '  exact-work floor       %6d ms\n' "$floor"
printf '  stat-only floor        %6d ms\n' "$stat"
echo "  ratio to the exact-work floor: $(ratio "$cli" "$floor")"
echo "  ratio to the stat-only floor:  $(ratio "$cli" "$stat")"
echo "  exact-work floor / stat floor: $(ratio "$floor" "$stat")"
