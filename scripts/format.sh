#!/usr/bin/env bash
# Formats every source file, or with --check only shows what would change.
set -euo pipefail
cd "$(dirname "$0")/.."

# The check compares texts: clang-format's own --dry-run objects to every inline namespace's closing comment.
command='clang-format-16 -i "$1"'
[ "${1:-}" != --check ] || command='clang-format-16 "$1" | diff -u "$1" -'
find src tools tests \( -name '*.h' -o -name '*.cpp' \) -print0 | xargs -0 -P "$(nproc)" -n 1 sh -c "$command" format
