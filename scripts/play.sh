#!/usr/bin/env bash
# Installs what is missing, builds the release preset and plays Roomy: in a
# window when a display exists, otherwise a short headless demo run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target roomy
roomy=build/release/roomy
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$roomy" "$@"
fi
data="$(mktemp -d -t roomy-demo-XXXXXX)"
echo "No display found: running a headless demo (data in $data)."
"$roomy" --headless --frames 600 --data-dir "$data" "$@"
echo "Headless demo finished: 600 frames (10 s of game time) ran; preferences are in $data/prefs.json."
