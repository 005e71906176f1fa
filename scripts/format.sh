#!/usr/bin/env bash
# Formats every source file; with --check, only reports those that differ.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=(-i)
[ "${1:-}" != --check ] || mode=(--dry-run -Werror)
find src tools tests \( -name '*.h' -o -name '*.cpp' \) -print0 | xargs -0 -P "$(nproc)" -n 32 clang-format-16 "${mode[@]}"
