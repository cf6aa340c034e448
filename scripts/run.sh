#!/usr/bin/env bash
# Installs what is missing, builds, and runs quorvane-cli with the arguments
# given (its help without any).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh build -DQUORVANE_TESTS=OFF -DQUORVANE_BENCH=OFF
[ $# -gt 0 ] || set -- --help
exec build/bin/quorvane-cli "$@"
