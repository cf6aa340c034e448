#!/usr/bin/env bash
# Installs what is missing, builds, and opens the quorvane window.
# build/bin/quorvane-cli is built beside it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh default -DQUORVANE_TESTS=OFF -DQUORVANE_BENCH=OFF
exec build/bin/quorvane
