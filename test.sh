#!/usr/bin/env bash
# Builds everything and runs every test. Needs no display and no sound card. Arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")"

scripts/build.sh release
ctest --preset release -j "$(nproc)" "$@"
