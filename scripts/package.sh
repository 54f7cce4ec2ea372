#!/usr/bin/env bash
# Builds Roomy's Debian package from the release preset: build/release/roomy_VERSION_ARCH.deb,
# its dependencies worked out from the binary by dpkg-shlibdeps. Install it with
#   sudo apt-get install ./build/release/roomy_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target roomy
(cd build/release && cpack -G DEB >/dev/null)
ls build/release/roomy_*.deb
