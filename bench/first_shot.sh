#!/usr/bin/env bash
# Wall time from process start to the first screenshot of a real room written to disk:
# `roomy --script` loading the room's scene and taking one `screenshot` (Mesa's start, the
# context, shader compiling, texture upload, the room's first frame drawn, the PNG written).
# Each binary runs RUNS times, interleaved with the others; prints the best and the median.
#
#   bench/first_shot.sh [LABEL=path/to/roomy ...]      # default roomy=build/release/roomy
#
# Env: RUNS (11), SCENE ("Room 1").
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
runs=${RUNS:-11}
scene=${SCENE:-Room 1}
[[ $# -gt 0 ]] || set -- "roomy=$root/build/release/roomy"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
printf 'scene "%s"\nscreenshot "shot.png"\n' "$scene" >"$tmp/shot.roomy"

declare -A times
for ((i = 0; i < runs; i++)); do
    for spec in "$@"; do
        label=${spec%%=*}
        roomy=${spec#*=}
        rm -rf "$tmp/data"
        start=$(date +%s%N)
        "$roomy" --script "$tmp/shot.roomy" --data-dir "$tmp/data" >/dev/null 2>&1
        end=$(date +%s%N)
        [[ -s "$tmp/data/shot.png" ]] || { echo "$0: $label wrote no screenshot" >&2; exit 1; }
        times[$label]+="$(( (end - start) / 1000 )) "
    done
done
for spec in "$@"; do
    label=${spec%%=*}
    # shellcheck disable=SC2086
    printf '%s\n' ${times[$label]} | sort -n | awk -v l="$label" -v s="$scene" \
        '{ a[NR] = $1 } END { printf "%-10s %s: best %.1f ms, median %.1f ms (%d runs)\n", l, s, a[1] / 1000, a[int((NR + 1) / 2)] / 1000, NR }'
done
