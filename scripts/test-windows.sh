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

bash scripts/build.sh windows-i686
bash scripts/build.sh windows-x64

WINEPREFIX=$(bash tests/support/make_wine_prefix.sh)
export WINEPREFIX
cleanup() {
    "$(dirname "$(command -v wine64 || echo /usr/lib/wine/wine64)")/wineserver" -k 2> /dev/null || true
    rm -rf "$WINEPREFIX"
}
trap cleanup EXIT
# Two programs at a time: each test program starts many others under Wine.
ctest --preset windows-x64 -j2
# Then the windows, one test at a time, each on a private X server: the
# prefix's Wine server and its desktop belong to one X server at a time.
ctest --preset windows-x64-windows
