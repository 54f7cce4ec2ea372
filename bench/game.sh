#!/usr/bin/env bash
# The game's own speed on its automation scripts: every script of a set played headless by a
# release roomy in one process (`--script` given once per script, so Mesa's start and shader
# compiling are paid once), with and without the scripts' screenshots, beside the same scripts
# played one process each. Prints simulated seconds (frames of the passing scripts x the headless
# frame time) per wall second; each figure is the median of REPS runs.
#
#   bench/game.sh [path/to/roomy]        # default build/release/roomy
#
# Env: REPS (3); SETS="decor all" picks the sets (decor: decor_room_1..8; all: tests/scripts).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
roomy=$(realpath "${1:-$root/build/release/roomy}")
[[ -x "$roomy" ]] || { echo "$0: $roomy is not an executable" >&2; exit 2; }
readonly FRAME_SECONDS=0.0166667  # the host's default headless frame (1/60 s)
reps=${REPS:-3}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

now() { date +%s%N; }
frames_of() { sed -n 's/^script passed: .*, \([0-9]*\) frames\?$/\1/p' "$1" | awk '{ s += $1 } END { print s + 0 }'; }

# Plays the scripts in one process; prints "frames wall_seconds".
batch() {
    local args=() s start end
    for s in "$@"; do args+=(--script "$s"); done
    rm -rf "$tmp/data"
    start=$(now)
    "$roomy" "${args[@]}" --data-dir "$tmp/data" >"$tmp/out" 2>&1 || true
    end=$(now)
    echo "$(frames_of "$tmp/out") $(awk -v ns=$((end - start)) 'BEGIN { printf "%.4f", ns / 1e9 }')"
}

# The same scripts one process each.
separate() {
    local s start end total=0 frames=0
    for s in "$@"; do
        rm -rf "$tmp/data"
        start=$(now)
        "$roomy" --script "$s" --data-dir "$tmp/data" >"$tmp/out" 2>&1 || true
        end=$(now)
        total=$((total + end - start))
        frames=$((frames + $(frames_of "$tmp/out")))
    done
    echo "$frames $(awk -v ns=$total 'BEGIN { printf "%.4f", ns / 1e9 }')"
}

# Median over REPS of "sim/wall" for a runner and scripts; prints "frames median_wall sim_per_wall".
measure() {
    local runner=$1 i frames wall
    shift
    local walls=()
    for ((i = 0; i < reps; i++)); do
        read -r frames wall < <("$runner" "$@")
        walls+=("$wall")
    done
    wall=$(printf '%s\n' "${walls[@]}" | sort -g | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }')
    echo "$frames $wall $(awk -v f="$frames" -v w="$wall" -v d=$FRAME_SECONDS 'BEGIN { printf "%.1f", f * d / w }')"
}

printf '%-6s | %-32s | %7s | %8s | %9s\n' set way frames "wall s" "sim/wall"
for set in ${SETS:-decor all}; do
    case $set in
        decor) scripts=("$root"/tests/scripts/decor_room_[1-8].roomy) ;;
        all) scripts=("$root"/tests/scripts/*.roomy) ;;
        *) echo "$0: unknown set $set" >&2; exit 2 ;;
    esac
    bare=()
    for s in "${scripts[@]}"; do
        sed -E '/^[[:space:]]*screenshot([[:space:]]|$)/d' "$s" >"$tmp/bare-$(basename "$s")"
        bare+=("$tmp/bare-$(basename "$s")")
    done
    for way in "batch:with screenshots" "batch-bare:without screenshots" "separate:with, one process each"; do
        kind=${way%%:*}
        label="${way#*:}"
        case $kind in
            batch) read -r f w r < <(measure batch "${scripts[@]}") ;;
            batch-bare) read -r f w r < <(measure batch "${bare[@]}"); label="one process, $label" ;;
            separate) read -r f w r < <(measure separate "${scripts[@]}") ;;
        esac
        [[ $kind == batch ]] && label="one process, $label"
        printf '%-6s | %-32s | %7s | %8s | %9s\n' "$set" "$label" "$f" "$w" "$r"
    done
done
