#!/usr/bin/env bash
# Configures and builds a preset of CMakePresets.json (default: "default",
# into build/), with further CMake options after it:
#   bash scripts/build.sh [PRESET] [-DOPTION=VALUE ...]
# A preset's build folder names it too (build, build-sanitize, ...).
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
shift || true
case $preset in
    build) preset=default ;;
    build-windows) preset=windows-x64 ;;
    build-*) preset=${preset#build-} ;;
esac
cmake --preset "$preset" "$@"
cmake --build --preset "$preset"
