#!/usr/bin/env bash
# Runs a command with a Wine prefix of its own (WINEPREFIX), for a test that
# changes the user's settings, which the other tests of the run must not see.
# The prefix is a copy of the test run's (hard links, but for the registry
# files, which Wine writes in place while they have other links), made anew
# by make_wine_prefix.sh where the run has none; it is removed afterwards.
#   with_own_wine_prefix.sh [--locale NAME] COMMAND [ARG ...]
# --locale runs the prefix's programs in that locale (ja_JP.UTF-8): Wine then
# takes the locale's regional settings, and its names of days, months and
# eras, as a user's of that language.
set -euo pipefail
locale=C.UTF-8
if [ "${1:-}" = "--locale" ]; then
    locale=$2
    shift 2
fi
export LC_ALL=C.UTF-8 WINEDEBUG=-all
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
own=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-wine-own-XXXXXX")
cleanup() {
    WINEPREFIX=$own "$(dirname "$wine")/wineserver" -k 2> /dev/null || true
    WINEPREFIX=$own "$(dirname "$wine")/wineserver" -w 2> /dev/null || true
    rm -rf "$own"
}
trap cleanup EXIT
if [ -n "${WINEPREFIX:-}" ] && [ -f "$WINEPREFIX/user.reg" ]; then
    cp -al "$WINEPREFIX/." "$own"
    for registry in "$own"/*.reg; do
        cp --remove-destination "$WINEPREFIX/$(basename "$registry")" "$registry"
    done
else
    rm -rf "$own"
    own=$(bash "$(dirname "$0")/make_wine_prefix.sh")
fi
export WINEPREFIX=$own QUORVANE_WINE_LOCALE=$locale
# The first program in a new locale rewrites the prefix's regional settings
# as the locale has them; that is done here, before the test sets its own.
LC_ALL=$locale "$wine" cmd /c exit > /dev/null 2>&1 || true
"$@"
