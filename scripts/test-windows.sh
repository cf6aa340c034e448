#!/usr/bin/env bash
# Cross-builds the command-line tool, the window and their tests for Windows
# with mingw-w64:
# for x86-64, run under wine64 in a private prefix that is removed afterwards;
# for i686, compiled only (this kernel runs no 32-bit programs, so Wine cannot
# run PE32 programs here). Both builds treat a warning as an error.
set -euo pipefail
# Wine converts names and arguments to Unicode by the locale's character set:
# UTF-8 always, also where no locale is set (a fresh machine).
export LC_ALL=C.UTF-8
cd "$(dirname "$0")/.."

windows_build() {  # folder, toolchain, further options
    local dir=$1 toolchain=$2
    shift 2
    cmake -S . -B "$dir" -G Ninja --toolchain "cmake/toolchain-$toolchain.cmake" \
        -DQUORVANE_TESTS=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "$@"
    cmake --build "$dir"
}

windows_build build-windows-i686 i686-w64-mingw32
windows_build build-windows x86_64-w64-mingw32 \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$PWD/tests/support/wine_run.sh"

WINEPREFIX=$(bash tests/support/make_wine_prefix.sh)
export WINEPREFIX
cleanup() {
    "$(dirname "$(command -v wine64 || echo /usr/lib/wine/wine64)")/wineserver" -k 2> /dev/null || true
    rm -rf "$WINEPREFIX"
}
trap cleanup EXIT
# Two programs at a time: each test program starts many others under Wine.
ctest --test-dir build-windows --output-on-failure -j2 -LE x11
# Then the windows, one test at a time, each on a private X server: the
# prefix's Wine server and its desktop belong to one X server at a time.
ctest --test-dir build-windows --output-on-failure -L x11
