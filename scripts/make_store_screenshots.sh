#!/usr/bin/env bash
# Retakes the store listing's screenshots (packaging/screenshots/*.png) from the game
# itself at 1280x720; the metainfo file names them where the site publishes them.
#   bash scripts/make_store_screenshots.sh [path/to/roomy]
set -euo pipefail
cd "$(dirname "$0")/.."
roomy=${1:-build/release/roomy}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
"$roomy" --headless --size 1280x720 --script tests/scripts/store_screenshots.roomy --data-dir "$data"
cp "$data/room-1.png" "$data/tidy-up.png" packaging/screenshots/
ls -l packaging/screenshots/
