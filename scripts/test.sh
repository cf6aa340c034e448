#!/usr/bin/env bash
# Installs what is missing, builds and runs the tests, stage by stage:
#   bash scripts/test.sh [STAGE ...]
# With no stage named, every stage, in this order (what CI runs):
#   build            the normal build, and every test in it (which replays the
#                    fuzz regression inputs)
#   package          the Debian package: built, checked by lintian, installed,
#                    checked and removed again
#   windows          the Windows builds (CMakePresets.json: windows-x64,
#                    windows-i686); the x86-64 tests run under Wine
#   windows-package  the Windows installers and zip: built, installed under
#                    Wine, checked and removed
#   fuzz             each fuzz target for a short smoke run
#   sanitize         every test again, built with AddressSanitizer and
#                    UndefinedBehaviorSanitizer
#   tsan             the threads' tests (the pipeline, the file batches, the
#                    comparisons: the CTest label "threads") built with
#                    ThreadSanitizer, where a data race fails the run
# Any failure or sanitizer report fails the run, and so does a file that the
# run left in the source folder outside the build folders.
set -euo pipefail
cd "$(dirname "$0")/.."
all_stages=(build package windows windows-package fuzz sanitize tsan)
stages=("$@")
[ ${#stages[@]} -gt 0 ] || stages=("${all_stages[@]}")
for stage in "${stages[@]}"; do
    case " ${all_stages[*]} " in
        *" $stage "*) ;;
        *)
            echo "scripts/test.sh: no stage \"$stage\" (stages: ${all_stages[*]})" >&2
            exit 2
            ;;
    esac
done

jobs=$(nproc)

stage_build() {
    bash scripts/build.sh default
    ctest --preset default -j"$jobs"
}

stage_package() {
    bash scripts/package.sh
    bash tests/package/check_installed_package.sh "$(ls quorvane-cli_*.deb)" "$(ls quorvane_*.deb)"
}

stage_windows() {
    bash scripts/test-windows.sh
}

stage_windows-package() {
    bash scripts/package-windows.sh
    bash tests/package/check_windows_installers.sh "$(ls quorvane-*-x64.msi)" \
        "$(ls quorvane-*-x86.msi)" "$(ls quorvane-*-win64.zip)"
}

stage_fuzz() {
    bash tests/fuzz/run.sh "${QUORVANE_FUZZ_SECONDS:-60}"
}

stage_sanitize() {
    bash scripts/build.sh sanitize
    ctest --preset sanitize -j"$jobs"
}

stage_tsan() {
    # Only the test programs that hold them, without the window, built with clang.
    cmake --preset tsan
    cmake --build --preset tsan --target core_tests comparison_tests platform_tests
    ctest --preset tsan -j"$jobs"
}

bash scripts/install-deps.sh --test
# The files git does not know of and does not ignore (none outside a clone).
untracked() { git ls-files --others --exclude-standard 2>/dev/null | sort || true; }
untracked_before=$(untracked)

for stage in "${stages[@]}"; do
    echo "== $stage"
    start=$SECONDS
    "stage_$stage"
    echo "== $stage: $((SECONDS - start)) s"
done

echo "== nothing written into the source folder"
left=$(comm -13 <(echo "$untracked_before") <(untracked))
if [ -n "$left" ]; then
    echo "the test run left these in the source folder:" >&2
    echo "$left" >&2
    exit 1
fi
