#!/usr/bin/env bash
# Plays the monkey for FRAMES frames in all, split over JOBS headless games side by
# side, each with its own seed (SEED, SEED+1, ...) and data directory. Fails when a
# game fails: a crash, a sanitizer report, or an error line the monkey did not
# expect; the failing game's log says which seed replays it.
#   tests/fuzz/monkey.sh [FRAMES] [BUILD_DIR] [JOBS] [SEED]   (100000, build/ci-clang, 2, 1)
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
frames="${1:-100000}"
build="$(cd "${2:-$root/build/ci-clang}" && pwd)" || exit 2
jobs="${3:-2}"
seed="${4:-1}"
roomy="$build/roomy"
[ -x "$roomy" ] || { echo "monkey: $roomy is missing; build first" >&2; exit 2; }
out="$build/monkey-runs"
mkdir -p "$out"

# Leak checks stay with the unit tests (see tests/CMakeLists.txt); the game keeps
# AddressSanitizer and UBSan.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
export MESA_SHADER_CACHE_DISABLE=true

start=$SECONDS
pids=()
for ((i = 0; i < jobs; i++)); do
  share=$((frames / jobs + (i < frames % jobs ? 1 : 0)))
  # Only this seed's folder starts afresh: a call for other seeds keeps its own.
  run="$out/$((seed + i))"
  rm -rf "$run"
  mkdir -p "$run"
  printf 'monkey %d %d\n' "$((seed + i))" "$share" >"$run/monkey.roomy"
  "$roomy" --headless --script "$run/monkey.roomy" --content-dir "$root/content" --data-dir "$run/data" \
    >"$run/log" 2>&1 &
  pids+=($!)
done

status=0
for ((i = 0; i < jobs; i++)); do
  run="$out/$((seed + i))"
  if wait "${pids[$i]}"; then
    echo "monkey: seed $((seed + i)) clean ($(cut -d' ' -f3 "$run/monkey.roomy") frames)"
  else
    status=1
    echo "monkey: seed $((seed + i)) FAILED; replay: $roomy --headless --script $run/monkey.roomy"
    grep -m5 -E 'ERROR|SUMMARY|runtime error|expected no error lines|^  ' "$run/log" | sed 's/^/  /'
  fi
done
echo "monkey: $frames frames over $jobs games in $((SECONDS - start)) s"
exit $status
