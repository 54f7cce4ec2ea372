#!/usr/bin/env bash
# Installs what is missing, builds the debug preset and runs every test
# (unit tests and headless automation scripts) through CTest.
# ROOMY_PRESET=NAME picks another preset: asan (AddressSanitizer + UBSan), clang,
# or the CI ones, ci-gcc and ci-clang (see CMakePresets.json).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${ROOMY_PRESET:-debug}"
bash scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
