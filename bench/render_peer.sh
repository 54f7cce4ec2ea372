#!/usr/bin/env bash
# The same room drawn by Roomy and by Godot 3 (GLES3, the shadowed sun, the room's lamps, FXAA)
# on llvmpipe at 1280 x 720, the camera panning a few degrees either way each frame: wall and
# all-thread CPU milliseconds a frame for each, and a screenshot of each.
#
#   bench/render_peer.sh [OUT_DIR]        # default /tmp/roomy-render-peer; build/release first
#
# Roomy's side is render_bench's BM_MovingCamera in Room 1 (headless, into an off-screen
# target); Godot's is godot3-runner in a window of its own under Xvfb on DISPLAY_NUMBER (28),
# drawing the room that export_room.py makes from a state dump of Room 1 finished by its
# playthrough script (decor_room_1.roomy), seen from where Roomy shows the finished room (its
# "Render Camera"; BM_MovingCamera pans the main camera instead, over the first choice of every
# piece). Env: THREADS (llvmpipe threads, 2), FRAMES (300).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
out=${1:-/tmp/roomy-render-peer}
threads=${THREADS:-2}
frames=${FRAMES:-300}
display=:${DISPLAY_NUMBER:-28}
roomy=$root/build/release/roomy
bench=$root/build/release/bench/render_bench
for b in "$roomy" "$bench"; do [[ -x $b ]] || { echo "$0: build the release preset ($b)" >&2; exit 2; }; done
command -v godot3-runner >/dev/null && command -v Xvfb >/dev/null ||
    { echo "$0: needs godot3-runner and xvfb (apt-get install godot3-runner xvfb)" >&2; exit 2; }
mkdir -p "$out"
tmp=$(mktemp -d)
xvfb=""
trap 'rm -rf "$tmp"; [[ -z $xvfb ]] || kill "$xvfb" 2>/dev/null || true' EXIT
if [[ ! -S /tmp/.X11-unix/X${display#:} ]]; then
    Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    sleep 1
fi

# The finished room, as its playthrough leaves it just before the player moves on.
sed -n '1,/^screenshot "room_1_done.png"/p' "$root/tests/scripts/decor_room_1.roomy" >"$tmp/room.roomy"
echo 'dump "room.json"' >>"$tmp/room.roomy"
"$roomy" --script "$tmp/room.roomy" --data-dir "$tmp/data" >/dev/null
cp "$tmp/data/room_1_done.png" "$out/roomy.png"

cp "$here/render_peer/project.godot" "$here/render_peer/main.tscn" "$here/render_peer/main.gd" "$tmp/"
python3 "$here/render_peer/export_room.py" "$tmp/data/room.json" "$root/content" "$tmp" --camera "Render Camera"
godot=$(DISPLAY=$display LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=$threads LANG=en_US.UTF-8 \
        timeout 300 godot3-runner --path "$tmp" --video-driver GLES3 --resolution 1280x720 \
        --frames="$frames" --shot="$out/godot.png" 2>&1 | grep '^RENDER_PEER' || true)
[[ -n $godot ]] || { echo "$0: Godot gave no figure" >&2; exit 1; }
echo "godot  $godot"
roomy_line=$(LP_NUM_THREADS=$threads "$bench" --benchmark_filter='BM_MovingCamera/scene:0/' 2>/dev/null | grep BM_)
echo "roomy  $(awk '{ printf "ms_per_frame=%s fps=%.1f ", $2, 1000 / $2 }' <<<"$roomy_line")$(grep -o 'all_threads_ms=[0-9.]*' <<<"$roomy_line")"
echo "screenshots: $out/roomy.png $out/godot.png"
