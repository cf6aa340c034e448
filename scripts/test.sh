#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in the normal
# build (which replays the fuzz regression inputs), then the Debian package
# (built, checked by lintian, installed, checked and removed again), then the
# Windows builds (the x86-64 tests run under Wine), then the Windows
# installers and zip (built, installed under Wine, checked and removed), then each
# fuzz target for a short smoke run, then every test again built with
# AddressSanitizer and UndefinedBehaviorSanitizer, then the tests of the
# threads (the pipeline, the file batches, the comparisons) built with
# ThreadSanitizer, where a data race fails the run. Any failure or sanitizer
# report fails the run, and so does a file that the run left in the source
# folder outside the build folders.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --test
jobs=$(nproc)
# The files git does not know of and does not ignore (none outside a clone).
untracked() { git ls-files --others --exclude-standard 2>/dev/null | sort || true; }
untracked_before=$(untracked)

echo "== build and test"
bash scripts/build.sh build -DQUORVANE_TESTS=ON
ctest --test-dir build --output-on-failure -j"$jobs"

echo "== the Debian package: built, installed, checked and removed"
bash scripts/package.sh
bash tests/package/check_installed_package.sh "$(ls quorvane-cli_*.deb)" "$(ls quorvane_*.deb)"

echo "== Windows: cross-built with mingw-w64, tested under Wine"
bash scripts/test-windows.sh

echo "== Windows installers: the MSI and the zip, built, installed under Wine, checked and removed"
bash scripts/package-windows.sh
bash tests/package/check_windows_installers.sh "$(ls quorvane-*-x64.msi)" "$(ls quorvane-*-x86.msi)" \
    "$(ls quorvane-*-win64.zip)"

echo "== fuzz smoke runs"
bash tests/fuzz/run.sh "${QUORVANE_FUZZ_SECONDS:-60}"

echo "== build and test with AddressSanitizer and UndefinedBehaviorSanitizer"
bash scripts/build.sh build-sanitize -DCMAKE_BUILD_TYPE=Debug -DQUORVANE_SANITIZE=ON \
    -DQUORVANE_TESTS=ON -DQUORVANE_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --test-dir build-sanitize --output-on-failure -j"$jobs"

echo "== the threads' tests with ThreadSanitizer"
# Only the two test programs that hold them, without the window, built with clang.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang-14 \
    -DCMAKE_CXX_COMPILER=clang++-14 -DQUORVANE_TSAN=ON -DQUORVANE_TESTS=ON -DQUORVANE_BENCH=OFF \
    -DQUORVANE_QT_PROGRAM=OFF
cmake --build build-tsan --target core_tests platform_tests
# The kernel's ring of requests opens and closes descriptors where
# ThreadSanitizer cannot see it, which it would take for races on them: each
# thread's ring is its own, so the files are opened one by one here.
export TSAN_OPTIONS=halt_on_error=1:abort_on_error=1:second_deadlock_stack=1 QUORVANE_IO_URING=off
build-tsan/bin/core_tests --gtest_filter='OrderedPipeline*:ThreadGrowth*:Compare*:*/EveryWayGivesTheOneThreadReport.*'
build-tsan/bin/platform_tests --gtest_filter='*FileBatch*'
unset TSAN_OPTIONS QUORVANE_IO_URING

echo "== nothing written into the source folder"
left=$(comm -13 <(echo "$untracked_before") <(untracked))
if [ -n "$left" ]; then
    echo "the test run left these in the source folder:" >&2
    echo "$left" >&2
    exit 1
fi
