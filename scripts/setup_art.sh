#!/usr/bin/env bash
# Installs the content tools: Blender (Debian's 3.4) with numpy, which rebuild the models
# under content/models from scripts/art. Not needed to build, test or play the game.
# Idempotent: when everything is present it prints nothing and exits 0.
set -euo pipefail

PACKAGES=(blender python3-numpy)

bash "$(dirname "$0")/install_packages.sh" setup_art --with-recommends "${PACKAGES[@]}"
