#!/usr/bin/env bash
# Installs what is missing, builds the two Debian packages into the top folder,
# quorvane-cli_<version>_<arch>.deb (the command-line tool) and
# quorvane_<version>_<arch>.deb (the desktop program), and checks each with
# lintian (an error or a warning fails).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --package
# Debian's own hardening flags, all of them, as a package built by Debian's
# tools gets them.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
bash scripts/build.sh build-package -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DQUORVANE_TESTS=OFF -DQUORVANE_BENCH=OFF \
    -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
rm -f build-package/quorvane_*.deb build-package/quorvane-cli_*.deb quorvane_*.deb quorvane-cli_*.deb
(cd build-package && cpack -G DEB)
cp build-package/quorvane-cli_*.deb build-package/quorvane_*.deb .
for deb in quorvane-cli_*.deb quorvane_*.deb; do
    lintian --fail-on error,warning "$deb" ||
        { echo "lintian found errors or warnings in $deb" >&2; exit 1; }
    echo "$deb"
done
