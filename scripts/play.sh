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
echo "No display found: playing a headless demo (the splash, the menu and its panels, a rewarded video, a challenge won, a first piece of trash picked up, then a sofa placed in the living room)."
"$roomy" --script scripts/demo.roomy --data-dir "$data" "$@"
echo "Demo finished. Screenshots of each screen, in the order they were taken:"
ls -1 "$data"/demo-*.png
echo "With a display (or DISPLAY set to an X server) the same command opens the game in a window."
