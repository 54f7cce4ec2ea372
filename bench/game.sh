#!/usr/bin/env bash
# Every automation script of tests/scripts played headless by a release roomy,
# once as written and once with its screenshot commands left out; prints the
# simulated seconds (frames x the headless frame time) per wall second of each
# script and of all of them together.
#
#   bench/game.sh [path/to/roomy]        # default build/release/roomy
#
# Env: SCRIPTS="tests/scripts/decor_room_1.roomy ..." to play a subset.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
roomy=$(realpath "${1:-$root/build/release/roomy}")
[[ -x "$roomy" ]] || { echo "$0: $roomy is not an executable" >&2; exit 2; }
readonly FRAME_SECONDS=0.0166667  # the host's default headless frame (1/60 s)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Plays one script; prints "frames wall_seconds exit_status".
play() {
    local start end out status=0
    rm -rf "$tmp/data"
    start=$(date +%s%N)
    out=$("$roomy" --script "$1" --data-dir "$tmp/data" 2>&1) || status=$?
    end=$(date +%s%N)
    local frames
    frames=$(sed -n 's/^script passed: .*, \([0-9]*\) frames\?$/\1/p' <<<"$out" | tail -1)
    echo "${frames:-0} $(awk -v ns=$((end - start)) 'BEGIN { printf "%.4f", ns / 1e9 }') $status"
}

printf '%-36s | %7s | %9s | %10s | %9s | %10s\n' script frames "wall s" "sim/wall" "wall s" "sim/wall"
printf '%-36s | %7s | %-22s | %-22s\n' "" "" "with screenshots" "without screenshots"
tf=0; tw=0; tn=0
for script in ${SCRIPTS:-"$root"/tests/scripts/*.roomy}; do
    name=$(basename "$script")
    read -r frames wall status < <(play "$script")
    sed -E '/^[[:space:]]*screenshot([[:space:]]|$)/d' "$script" >"$tmp/$name"
    read -r nframes nwall nstatus < <(play "$tmp/$name")
    note=""
    [[ $status == 0 ]] || note=" (exit $status)"
    shots=$(grep -cE '^[[:space:]]*screenshot([[:space:]]|$)' "$script" || true)
    printf '%-36s | %7s | %9s | %10s | %9s | %10s%s\n' "$name ($shots)" "$frames" "$wall" \
        "$(awk -v f="$frames" -v w="$wall" -v d=$FRAME_SECONDS 'BEGIN { printf "%.1f", f * d / w }')" "$nwall" \
        "$(awk -v f="$nframes" -v w="$nwall" -v d=$FRAME_SECONDS 'BEGIN { printf "%.1f", f * d / w }')" "$note"
    tf=$((tf + frames)); tn=$((tn + nframes))
    tw=$(awk -v a="$tw" -v b="$wall" 'BEGIN { print a + b }')
    twn=$(awk -v a="${twn:-0}" -v b="$nwall" 'BEGIN { print a + b }')
done
printf '%-36s | %7s | %9.2f | %10s | %9.2f | %10s\n' "all" "$tf" "$tw" \
    "$(awk -v f="$tf" -v w="$tw" -v d=$FRAME_SECONDS 'BEGIN { printf "%.1f", f * d / w }')" "$twn" \
    "$(awk -v f="$tn" -v w="$twn" -v d=$FRAME_SECONDS 'BEGIN { printf "%.1f", f * d / w }')"
