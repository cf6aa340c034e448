#!/usr/bin/env bash
# Installs, with apt-get, the Debian 12 packages that are still missing.
#   install-deps.sh          what building and running the programs needs (Qt 6,
#                            its Japanese translation and a Japanese font, liburing)
#   install-deps.sh --package  and what building the Debian package needs
#   install-deps.sh --test   and what the tests need (GoogleTest; clang and
#                            its runtime for the fuzz targets; an X server,
#                            a window manager, a session and accessibility
#                            bus, xdotool and xprop for the window tests; mingw-w64
#                            and wine64 for the Windows build and its tests)
set -euo pipefail

packages=(g++ cmake ninja-build make nlohmann-json3-dev liburing-dev qt6-base-dev
          qt6-translations-l10n fonts-vlgothic)
if [ "${1:-}" = "--package" ] || [ "${1:-}" = "--test" ]; then
    packages+=(dpkg-dev scdoc lintian desktop-file-utils appstream)
fi
if [ "${1:-}" = "--test" ]; then
    packages+=(libgtest-dev clang-14 libclang-rt-14-dev
               xvfb xauth openbox dbus at-spi2-core xdotool x11-utils
               g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix wine64)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
