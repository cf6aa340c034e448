#!/usr/bin/env bash
# Makes the Windows installer from packaging/windows/quorvane.wxs with wixl.
#   make_msi.sh FOLDER VERSION ARCH OUTPUT.msi
# FOLDER holds the files to install (quorvane.exe, quorvane-cli.exe,
# quorvane.HLP, LICENSE.txt, README.txt); ARCH is x64 or x86.
set -euo pipefail
[ $# -eq 4 ] || { echo "usage: make_msi.sh FOLDER VERSION x64|x86 OUTPUT.msi" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
folder=$1 version=$2 arch=$3
output=$(realpath -m "$4")
work=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-msi-XXXXXX")
trap 'rm -rf "$work"' EXIT
# wixl looks the files up from the folder it runs in.
cp "$folder"/* "$work"/
cp "$here/../../resources/icons/quorvane.ico" "$work"/
rm -f "$output"
# The shortcut's name is Japanese: the database keeps its strings in code page
# 932. wixl converts them by the Windows code page that libgsf derives from
# WINDOWS_LANGUAGE (without it, a Japanese string crashes wixl) but records no
# code page in the database; msibuild then records 932, converting nothing.
(cd "$work" && WINDOWS_LANGUAGE=ja wixl -a "$arch" -D Arch="$arch" -D Version="$version" \
    -o "$output" "$here/quorvane.wxs")
printf '\r\n\r\n932\t_ForceCodepage\r\n' > "$work/_ForceCodepage.idt"
WINDOWS_LANGUAGE=ja msibuild "$output" -i "$work/_ForceCodepage.idt"
