#!/usr/bin/env bash
# Installs what is missing, builds the debug preset and runs every test
# (unit tests and headless automation scripts) through CTest.
# ROOMY_PRESET=asan runs the same suite under AddressSanitizer + UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${ROOMY_PRESET:-debug}"
bash scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
