#!/usr/bin/env bash
# Installs, with apt-get, the Debian 12 packages that are still missing.
#   install-deps.sh                what building and running the programs needs
#                                  (Qt 6, its Japanese translation and a Japanese
#                                  font, liburing, OpenSSL's libcrypto)
#   install-deps.sh --package      and what building the Debian package needs
#   install-deps.sh --windows-package
#                                  and what building the Windows installer and
#                                  zip needs: mingw-w64, wixl (the MSI), Python
#                                  (the zip) and dpkg-dev (the release date)
#   install-deps.sh --test         and what every test needs, on a minimal Debian
#                                  too: GoogleTest; clang and its runtime for the
#                                  fuzz targets; an X server, a window manager, a
#                                  session and accessibility bus, xdotool and xprop
#                                  for the window tests; mingw-w64 and wine64 for the
#                                  Windows build and its tests, xclip to read the
#                                  clipboard a Windows session left, msitools to
#                                  read the MSI's tables; man, bash completion,
#                                  Python with jsonschema and git for the checks
#                                  of the manual pages, the package, the JSON and
#                                  CSV reports and the source folder; Ansible
#                                  and an SSH server (started by the fleet test
#                                  on a loopback port) for the collection's tests;
#                                  exfatprogs and exfat-fuse for a folder whose
#                                  file system ignores letter case; libfuse3-dev
#                                  and pkg-config for the slow share that file
#                                  requests are tried on;
#                                  mmdebstrap for the minimal tree, without X, that
#                                  the command-line package is installed in; jq
#                                  for the README's commands
#   install-deps.sh --docs         and what taking the screenshots needs
#                                  (ImageMagick)
#   install-deps.sh --fresh-check  only what scripts/check-fresh.sh needs
#                                  (mmdebstrap and git)
set -euo pipefail

base=(g++ cmake ninja-build make nlohmann-json3-dev liburing-dev libssl-dev qt6-base-dev
      qt6-translations-l10n fonts-vlgothic)
package=(dpkg-dev scdoc lintian desktop-file-utils appstream)
windows_package=(g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix wixl python3 dpkg-dev)
tests=(libgtest-dev clang-14 libclang-rt-14-dev
       xvfb xauth openbox dbus at-spi2-core xdotool x11-utils
       "${windows_package[@]}" wine64 xclip msitools
       man-db bash-completion python3 python3-jsonschema git
       ansible-core openssh-server python3-voluptuous exfatprogs exfat-fuse fuse3
       libfuse3-dev pkg-config mmdebstrap jq)
case "${1:-}" in
    "") packages=("${base[@]}") ;;
    --package) packages=("${base[@]}" "${package[@]}") ;;
    --windows-package) packages=("${base[@]}" "${windows_package[@]}") ;;
    --test) packages=("${base[@]}" "${package[@]}" "${tests[@]}") ;;
    --docs) packages=("${base[@]}" "${package[@]}" "${tests[@]}" imagemagick) ;;
    --fresh-check) packages=(mmdebstrap git) ;;
    *)
        echo "usage: install-deps.sh [--package | --windows-package | --test | --docs | --fresh-check]" >&2
        exit 2
        ;;
esac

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
