#!/usr/bin/env bash
# Takes the challenge level tiles' pictures: runs the "ChallengeTiles" tool scene (the
# level scene with a screenshot runner, written by make_challenges.py) headless once a
# level and keeps its camera's view as content/sprites/challenge/tiles/levelN.png (N from 1).
# Retake them when the levels' setups or pictures change:
#   python3 scripts/make_challenges.py && scripts/make_challenge_tiles.sh [path/to/roomy]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
roomy="${1:-$root/build/debug/roomy}"
levels=40
out="$root/content/sprites/challenge/tiles"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

shoot() {
    local n="$1" dir="$work/$1"
    mkdir -p "$dir"
    # Every level open, so none is sent back to an earlier one.
    printf 'set prefs _First 0\nset prefs NextActiveLevel %d\nset prefs CurrentlyActiveLevel %d\nscene "ChallengeTiles"\nframes 30\n' \
        "$((levels - 1))" "$((n - 1))" >"$dir/shoot.roomy"
    # A 4:3 window, as the picture is: the view keeps both ends of the table.
    "$roomy" --headless --size 1024x768 --script "$dir/shoot.roomy" --data-dir "$dir" >"$dir/log" 2>&1 ||
        { cat "$dir/log" >&2; return 1; }
    cp "$dir/tile_05.png" "$out/level$n.png"
}
export -f shoot
export work roomy out levels
seq 1 "$levels" | xargs -P 2 -I{} bash -c 'shoot {}'
echo "wrote $levels tile pictures to content/sprites/challenge/tiles"
