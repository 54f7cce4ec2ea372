#!/usr/bin/env bash
# Takes the furniture thumbnails: runs the "Thumbnails" tool scene headless and copies its
# pictures into content/thumbnails/ as roomN_objectI_variationV.png (N the room's number as in
# "Room N", I the decor object index, V the variation index, both from 0 as the game counts)
# and, for the studio "Gamplay" and the "Tutorial" room, studio_... and tutorial_objectI_variationV.png.
# Regenerate the scene first when the rooms change: scripts/make_thumbnail_scene.py.
#   scripts/make_thumbnails.sh [path/to/roomy]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
roomy="${1:-$root/build/debug/roomy}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The runner names files by job base, object position and a running shot number from 5;
# the scene says which stage each position holds, so the names map back from it.
plan="$work/plan.tsv"
python3 - "$root/content/scenes/Thumbnails.json" > "$plan" <<'PY'
import json, re, sys
scene = json.load(open(sys.argv[1]))
def walk(objs):
    for o in objs:
        yield o
        yield from walk(o.get("children", []))
objs = list(walk(scene["objects"]))
names = {o["id"]: o["name"] for o in objs if "id" in o}
runner = next(c for o in objs for c in o.get("components", []) if c.get("type") == "AutoSS")
shot, frames = 5, 0
for job in runner["jobList"]:
    base = job["fileName"].replace("{0}/", "")
    for i, ref in enumerate(job["_objects"]):
        m = re.fullmatch(r"(?:Room \d+|Studio|Tutorial) Object (\d+) Variation (\d+)", names[ref])
        print(f"{base}_{i}{shot}.png\t{base}_object{m[1]}_variation{m[2]}.png")
        shot += 1
    frames += 2 * len(job["_objects"]) + 1
print(f"#frames\t{frames + 30}")
PY
frames="$(awk -F'\t' '$1 == "#frames" {print $2}' "$plan")"

"$roomy" --headless --scene Thumbnails --data-dir "$work/data" --frames "$frames" >"$work/log" 2>&1 ||
    { cat "$work/log" >&2; exit 1; }

out="$root/content/thumbnails"
rm -rf "$out"
mkdir -p "$out"
missing=0
while IFS=$'\t' read -r shot name; do
    [[ "$shot" == "#frames" ]] && continue
    if [[ -f "$work/data/$shot" ]]; then
        cp "$work/data/$shot" "$out/$name"
    else
        echo "make_thumbnails: $shot (for $name) was not written" >&2
        missing=1
    fi
done < "$plan"
[[ $missing == 0 ]] || { cat "$work/log" >&2; exit 1; }
echo "content/thumbnails: $(ls "$out" | wc -l) pictures"
# Each piece whole in its square, or the stage's fit is wrong.
python3 "$root/scripts/thumbnail_edges.py" "$out"
