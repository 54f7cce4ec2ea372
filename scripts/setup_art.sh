#!/usr/bin/env bash
# Installs the content tools: Blender (Debian's 3.4) with numpy, which rebuild the models
# under content/models from scripts/art. Not needed to build, test or play the game.
# Idempotent: when everything is present it prints nothing and exits 0.
set -euo pipefail

PACKAGES=(blender python3-numpy)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "setup_art: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq "${missing[@]}" >/dev/null
echo "setup_art: done"
