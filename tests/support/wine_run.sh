#!/usr/bin/env bash
# Runs a Windows program under Debian's wine64 in the private prefix the test
# run made (WINEPREFIX), its output through files, which Wine serves more
# readily than pipes; passes on its output and exit status.
#   wine_run.sh PROGRAM.exe [ARG ...]
set -u
# Wine converts names and arguments to Unicode by the locale's character set:
# UTF-8 always, also where no locale is set (a fresh machine). A prefix of a
# test's own may ask for a locale of its language (with_own_wine_prefix.sh).
export LC_ALL=${QUORVANE_WINE_LOCALE:-C.UTF-8}
: "${WINEPREFIX:?set WINEPREFIX to the prefix of the test run}"
export WINEDEBUG=-all
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
out=$(mktemp "${TMPDIR:-/tmp}/quorvane-wine-out-XXXXXX")
err=$(mktemp "${TMPDIR:-/tmp}/quorvane-wine-err-XXXXXX")
"$wine" "$@" > "$out" 2> "$err"
status=$?
cat "$out"
cat "$err" >&2
rm -f "$out" "$err"
exit $status
