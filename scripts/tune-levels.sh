#!/usr/bin/env bash
# Has the bot play every level, and rewrites tools/levels/tuning.txt and the level files from its results.
# Run it after a change to the motifs, the campaign or the rules of play. Options go to `quellmoor-levels tune`.
set -euo pipefail
cd "$(dirname "$0")/.."

tool=build/release/quellmoor-levels
lines=$(mktemp)
trap 'rm -f "$lines"' EXIT

# The bot needs a file in each level's place before it can play there.
$tool write
basename --suffix=.level assets/levels/*/*.level |
    xargs --max-procs="${JOBS:-$(nproc)}" --max-args=1 $tool tune "$@" --only >"$lines"
sort "$lines" >tools/levels/tuning.txt
$tool write
