#!/usr/bin/env bash
# Installs what is missing, cross-builds the Windows programs with mingw-w64
# and makes, in the top folder:
#   quorvane-<version>-x64.msi    the installer (wixl), 64-bit
#   quorvane-<version>-x86.msi    the same installer for 32-bit Windows
#   quorvane-<version>-win64.zip  the portable zip, reproducible
# Each holds quorvane.exe, quorvane-cli.exe, the help document, the licence and
# a short read-me.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --windows-package

# The build folders of scripts/test-windows.sh, with its settings, so that a
# test run builds each program once.
windows_programs() {  # folder, toolchain
    cmake -S . -B "$1" -G Ninja --toolchain "cmake/toolchain-$2.cmake" \
        -DCMAKE_COMPILE_WARNING_AS_ERROR=ON > /dev/null
    cmake --build "$1" --target quorvane quorvane-cli
}
windows_programs build-windows x86_64-w64-mingw32
windows_programs build-windows-i686 i686-w64-mingw32

# The project's one version number, as CMake read it (the Debian package's too).
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows/CMakeCache.txt)
[ -n "$version" ] || { echo "no project version in build-windows/CMakeCache.txt" >&2; exit 1; }
# Reproducible times: the release's date in the changelog, unless given.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(dpkg-parsechangelog -l packaging/changelog -STimestamp)}
export SOURCE_DATE_EPOCH

windows_text() {  # UTF-8 with a byte order mark, CR LF line ends
    printf '\xef\xbb\xbf'
    sed 's/$/\r/'
}
stage() {  # build folder, strip program: the files to install, in $1/package
    local folder=$1/package
    rm -rf "$folder"
    mkdir -p "$folder"
    for program in quorvane.exe quorvane-cli.exe; do
        "$2" -o "$folder/$program" "$1/bin/$program"
    done
    # The help document written for Windows, as the build put it beside the window.
    cp "$1/bin/quorvane.HLP" "$folder/"
    windows_text < LICENSE > "$folder/LICENSE.txt"
    sed "s/@VERSION@/$version/g" packaging/windows/README.txt.in | windows_text > "$folder/README.txt"
}
stage build-windows x86_64-w64-mingw32-strip
stage build-windows-i686 i686-w64-mingw32-strip
x64=build-windows/package x86=build-windows-i686/package

rm -f quorvane-*.msi quorvane-*-win64.zip
bash packaging/windows/make_msi.sh "$x64" "$version" x64 "quorvane-$version-x64.msi"
bash packaging/windows/make_msi.sh "$x86" "$version" x86 "quorvane-$version-x86.msi"
python3 packaging/windows/make_zip.py "quorvane-$version-win64.zip" "quorvane-$version-win64" "$x64"/*
ls quorvane-"$version"-*.msi "quorvane-$version-win64.zip"
