#!/usr/bin/env bash
# usage: build.sh PRESET [TARGET...]
# Installs missing packages, then builds into build/PRESET.
set -euo pipefail
cd "$(dirname "$0")/.."

preset=$1
shift
scripts/install-packages.sh
[ -f "build/$preset/build.ninja" ] || cmake --preset "$preset"
cmake --build "build/$preset" ${1:+--target "$@"}
