#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs one or all of them for the
# seconds given, from the committed seeds, with the dictionaries. Any finding
# is left under build-fuzz/findings/ and fails the run.
#   bash tests/fuzz/run.sh SECONDS [pe_version|data_file|time_text ...]
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:?seconds}
shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(pe_version data_file time_text)

bash scripts/build.sh fuzz

home_of() {  # where a target lies with its dictionary and regressions
    case $1 in
        pe_version) echo tests/version_resource/fuzz ;;
        *) echo tests/fuzz ;;
    esac
}

seeds_of() {  # the seed folders of a target that exist (a folder of findings may not yet)
    local dirs
    case $1 in
        pe_version) dirs="tests/fixtures/pe tests/version_resource/fuzz/regressions/pe_version" ;;
        data_file) dirs="tests/fixtures/datafile tests/fuzz/regressions/data_file" ;;
        time_text) dirs="tests/fuzz/corpus/time_text tests/fuzz/regressions/time_text" ;;
    esac
    for d in $dirs; do [ -d "$d" ] && echo "$d"; done
}

status=0
for target in "${targets[@]}"; do
    work=build-fuzz/corpus/$target
    findings=build-fuzz/findings/$target
    mkdir -p "$work" "$findings"
    echo "== fuzz_$target for ${seconds}s"
    # shellcheck disable=SC2046
    if ! ASAN_OPTIONS=detect_leaks=1 build-fuzz/bin/fuzz_$target "$work" $(seeds_of "$target") \
        -dict="$(home_of "$target")/$target.dict" -max_total_time="$seconds" -max_len=70000 -timeout=10 \
        -rss_limit_mb=2048 -artifact_prefix="$findings/" -print_final_stats=1 \
        > "build-fuzz/fuzz_$target.log" 2>&1; then
        status=1
        echo "fuzz_$target found a problem:"
        tail -n 40 "build-fuzz/fuzz_$target.log"
    fi
    grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units|stat::peak_rss_mb)' "build-fuzz/fuzz_$target.log" || true
    if [ -n "$(ls -A "$findings")" ]; then
        status=1
        echo "findings: $(ls "$findings")"
    fi
done
exit $status
