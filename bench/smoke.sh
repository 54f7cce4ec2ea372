#!/usr/bin/env bash
# Runs every benchmark program of a release build once, as briefly as it allows,
# so that a benchmark that no longer builds, starts or finishes fails CI. The
# figures it prints mean nothing: measure as README.md says.
#   bench/smoke.sh [BUILD_DIR]   (build/release)
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/release}"
[ -d "$build/bench" ] || { echo "bench smoke: $build/bench is missing; build the release preset" >&2; exit 2; }

# render_bench's cases set their own minimum times (one to two seconds each, about
# two minutes in all), so only one case of each kind runs here.
declare -A filters=(
  [render_bench]='BM_RenderFrame/path:1|BM_RenderFrameReadBack/path:1|BM_RunFrameHeadless|BM_BuildPass|BM_ShippedRoom/room:1/path:1|BM_ShippedRoomWithout/room:1/without:1/|BM_MovingCamera/scene:0/'
)

failed=0
ran=0
for program in "$build"/bench/*_bench; do
  name="$(basename "$program")"
  filter="${filters[$name]:-.}"
  log="$build/bench/$name.smoke.log"
  start=$SECONDS
  if "$program" --benchmark_min_time=0.001 --benchmark_filter="$filter" >"$log" 2>&1; then
    echo "bench smoke: $name ran ($((SECONDS - start)) s)"
  else
    echo "bench smoke: $name FAILED (exit $?); its output:"
    cat "$log"
    failed=1
  fi
  ran=$((ran + 1))
done
[ "$ran" -gt 0 ] || { echo "bench smoke: no benchmark program in $build/bench" >&2; exit 2; }
exit "$failed"
