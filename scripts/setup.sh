#!/usr/bin/env bash
# Installs every Debian package Roomy needs to build, test and play.
# Idempotent: when everything is present it prints nothing and exits 0.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-mixer-dev libfreetype-dev
  libepoxy-dev libegl-dev libgl1-mesa-dri libegl1-mesa
  libglm-dev libbullet-dev nlohmann-json3-dev rapidjson-dev libcli11-dev
  libdeflate-dev libpng-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev libstb-dev libtinygltf-dev
  fonts-dejavu-core xdg-utils python3
  desktop-file-utils appstream
  xvfb openbox xdotool x11-utils
  clang-16 libclang-rt-16-dev clang-format-16 llvm-16
)

bash "$(dirname "$0")/install_packages.sh" setup "${PACKAGES[@]}"
