#!/usr/bin/env bash
# Runs a Windows program that shows windows under Debian's wine64, in the
# private prefix of the test run (WINEPREFIX), on the X server given by
# DISPLAY (with_x_server.sh starts one). The prefix's Wine server, whose
# desktop belongs to the X server of the first program that showed a window,
# is stopped before and after, so that each window test has a desktop on its
# own server. Passes on the program's output and exit status.
#   wine_window_run.sh PROGRAM.exe [ARG ...]
set -u
# Wine converts names and arguments to Unicode by the locale's character set:
# UTF-8 always, also where no locale is set (a fresh machine).
export LC_ALL=C.UTF-8
: "${WINEPREFIX:?set WINEPREFIX to the prefix of the test run}"
: "${DISPLAY:?run under with_x_server.sh}"
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
stop_wine() {
    "$(dirname "$wine")/wineserver" -k 2> /dev/null
    "$(dirname "$wine")/wineserver" -w 2> /dev/null
}
stop_wine
bash "$(dirname "$0")/wine_run.sh" "$@"
status=$?
stop_wine
exit $status
