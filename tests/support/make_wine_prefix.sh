#!/usr/bin/env bash
# Makes a private Wine prefix in a new temporary folder for the Windows tests
# and prints its path. Its user's regional settings are those of a Japanese
# Windows installation (short date yyyy/MM/dd, long time H:mm:ss, 午前/午後),
# which the tests' expected texts are written in.
set -euo pipefail
# Wine converts names and arguments to Unicode by the locale's character set:
# UTF-8 always, also where no locale is set (a fresh machine).
export LC_ALL=C.UTF-8
prefix=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-wine-XXXXXX")
# No .NET or HTML engine is wanted: the programs need neither.
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
"$wine" wineboot --init > /dev/null 2>&1 || true
set_value() {
    "$wine" reg add 'HKCU\Control Panel\International' /v "$1" /t REG_SZ /d "$2" /f > /dev/null 2>&1
}
set_value sShortDate yyyy/MM/dd
set_value sTimeFormat H:mm:ss
set_value sDate /
set_value sTime :
set_value s1159 午前
set_value s2359 午後
# Wine's own interface font has no Japanese: the menus, title bars and message
# boxes of the windows take the host's Japanese font in its place.
"$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Tahoma /t REG_SZ /d 'VL PGothic' \
    /f > /dev/null 2>&1
"$(dirname "$wine")/wineserver" -w 2> /dev/null || true
echo "$prefix"
