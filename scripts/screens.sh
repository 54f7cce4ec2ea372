#!/usr/bin/env bash
# Retakes every screen the playthrough scripts and the demo shoot, at each window
# shape the layouts must hold (16:9, 4:3, 21:9), to look at side by side:
#     bash scripts/screens.sh [OUT] [SIZE ...]
# OUT defaults to /tmp/roomy-screens; each size gets OUT/WxH/SCRIPT/*.png, and a
# script that fails at a size is named at the end (its log is OUT/WxH/SCRIPT/run.log).
set -u
here="$(cd "$(dirname "$0")/.." && pwd)"
roomy="${ROOMY:-$here/build/debug/roomy}"
out="${1:-/tmp/roomy-screens}"
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1280x720 1024x768 2560x1080)
jobs="${JOBS:-2}"

scripts=("$here/scripts/demo.roomy")
for s in "$here"/tests/scripts/*.roomy; do
    # Scripts that check failures show nothing new; one without a picture leaves its folder empty.
    head -1 "$s" | grep -q '^# expect-exit:' && continue
    scripts+=("$s")
done

run_one() {
    local size="$1" script="$2" dir
    dir="$out/$size/$(basename "$script" .roomy)"
    rm -rf "$dir" && mkdir -p "$dir"
    if ! "$roomy" --headless --size "$size" --script "$script" --data-dir "$dir" >"$dir/run.log" 2>&1; then
        echo "FAILED at $size: $(basename "$script")"
    fi
}
export -f run_one
export out roomy

for size in "${sizes[@]}"; do
    printf '%s\n' "${scripts[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$0" "$1"' "$size" {}
done
echo "screens in $out"
