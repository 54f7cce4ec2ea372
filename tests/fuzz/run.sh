#!/usr/bin/env bash
# Runs every fuzz target side by side for SECONDS (30 by default), seeded from the
# shipped files and the kept findings. A finding is left in OUT/NAME/ as crash-*,
# leak-* or timeout-* and makes the run fail; keep it under
# tests/fuzz/regressions/NAME/ once fixed.
#   tests/fuzz/run.sh [SECONDS] [BUILD_DIR] [OUT]
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
seconds="${1:-30}"
build="$(cd "${2:-$root/build/fuzz}" && pwd)" || exit 2
out="${3:-$build/fuzz-runs}"
mkdir -p "$out" && out="$(cd "$out" && pwd)"

# name, seed folders (colon-separated), extra libFuzzer options
targets=(
  "scene|$here/seeds/scene:$root/content/prefabs:$root/content/scenes|-max_len=32768"
  "prefab|$here/seeds/prefab:$root/content/prefabs|-max_len=16384"
  "timeline|$root/content/timelines|"
  "preference|$here/seeds/preference|"
  "settings|$here/seeds/settings:$here/seeds/preference|"
  "script|$root/tests/scripts|"
  "png|$here/seeds/png|-max_len=16384"
  "model|$here/seeds/model:$root/content/models|-max_len=65536"
  "json|$here/seeds/scene:$root/content/scenes:$root/content/prefabs:$root/content/timelines|-max_len=16384"
)

pids=()
names=()
for entry in "${targets[@]}"; do
  IFS='|' read -r name seeds options <<<"$entry"
  binary="$build/tests/fuzz/fuzz_$name"
  [ -x "$binary" ] || { echo "fuzz: $binary is missing; build the fuzz preset first" >&2; exit 2; }
  work="$out/$name"
  rm -rf "$work"
  mkdir -p "$work/corpus"
  dirs=("$work/corpus")
  IFS=':' read -r -a seedDirs <<<"$seeds"
  # A content folder the game does not have yet (content/models) seeds nothing.
  for seedDir in "${seedDirs[@]}"; do
    if [ -d "$seedDir" ]; then dirs+=("$seedDir"); fi
  done
  [ -d "$here/regressions/$name" ] && dirs+=("$here/regressions/$name")
  # shellcheck disable=SC2086
  (cd "$work" && exec "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$work/" $options "${dirs[@]}" >"$work/log" 2>&1) &
  pids+=($!)
  names+=("$name")
done

binary_dir="$build/tests/fuzz"
status=0
for i in "${!pids[@]}"; do
  name="${names[$i]}"
  if wait "${pids[$i]}"; then
    runs=$(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$out/$name/log" | grep -o '[0-9]*$')
    echo "fuzz: $name clean (${runs:-?} runs in ${seconds} s)"
  else
    status=1
    echo "fuzz: $name FOUND A FAULT; see $out/$name/log"
    grep -m3 -E 'ERROR|SUMMARY|runtime error' "$out/$name/log" | sed 's/^/  /'
    # The input itself goes into the log, so a CI run that keeps no files still
    # tells how to reproduce it.
    for input in "$out/$name"/crash-* "$out/$name"/leak-* "$out/$name"/timeout-* "$out/$name"/oom-*; do
      [ -f "$input" ] || continue
      echo "  input $input ($(wc -c <"$input") bytes), base64:"
      base64 -w 76 "$input" | head -c 65536 | sed 's/^/    /'
      echo "  to replay: base64 -d >input <<'EOF' ... EOF; $binary_dir/fuzz_$name input"
    done
  fi
done
exit $status
