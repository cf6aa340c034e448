#!/usr/bin/env bash
# Installs what is missing, builds the Debian package quorvane_<version>_<arch>.deb
# into the top folder, and checks it with lintian (an error fails).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --package
# Debian's own hardening flags, all of them, as a package built by Debian's
# tools gets them.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
bash scripts/build.sh package \
    -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
rm -f build-package/quorvane_*.deb quorvane_*.deb
(cd build-package && cpack -G DEB)
cp build-package/quorvane_*.deb .
deb=$(ls quorvane_*.deb)
lintian --fail-on error "$deb" ||
    { echo "lintian found errors in $deb" >&2; exit 1; }
echo "$deb"
