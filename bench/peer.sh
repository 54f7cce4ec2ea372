#!/usr/bin/env bash
# Roomy against the Godot 3 peer (shared/peers/godot) on the same work: N objects
# that each turn a little every frame, 200 static boxes, 10 random rays per
# physics step, one step per frame, 3 000 frames. Runs interleaved (Godot, then
# each Roomy build, REPS times per N) and prints one line per run and a table
# of medians with Roomy/Godot ratios.
#
#   bench/peer.sh                                   # build/release/bench/roomy_peer
#   ROOMY_BINS="before=/tmp/old/roomy_peer after=build/release/bench/roomy_peer" bench/peer.sh
#
# Env: NS="100 1000 10000" REPS=3 FRAMES=3000 M=200 K=10 PEER_DIR=... TIMEOUT=900.
# Needs godot3-server (the peer's run.sh installs it with apt-get).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
NS=${NS:-"100 1000 10000"}
REPS=${REPS:-3}
FRAMES=${FRAMES:-3000}
M=${M:-200}
K=${K:-10}
TIMEOUT=${TIMEOUT:-900}
PEER_DIR=${PEER_DIR:-$(realpath "$root/../../shared/peers/godot" 2>/dev/null || echo /work/shared/peers/godot)}
ROOMY_BINS=${ROOMY_BINS:-"roomy=$root/build/release/bench/roomy_peer"}

command -v godot3-server >/dev/null || { echo "$0: godot3-server missing (bash $PEER_DIR/run.sh installs it)" >&2; exit 2; }
for entry in $ROOMY_BINS; do
    [[ -x "${entry#*=}" ]] || { echo "$0: ${entry#*=} is not an executable" >&2; exit 2; }
done

export LANG=en_US.UTF-8  # Godot 3.2 complains about the C locale
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
results="$tmp/results"  # label n us_per_frame startup_ms us_per_ray hits
: >"$results"

field() { sed -n "s/.* $1=\([^ ]*\).*/\1/p" <<<" $2"; }

run_godot() {  # n
    local t0 out
    t0=$(date +%s%3N)
    out=$(timeout "$TIMEOUT" godot3-server --path "$PEER_DIR" --fixed-fps 60 --n="$1" --m="$M" --k="$K" \
          --frames="$FRAMES" --t0_ms="$t0" 2>&1) || { echo "godot N=$1 FAILED" >&2; echo "$out" >&2; return 1; }
    local first done
    first=$(grep '^BENCH_FIRST' <<<"$out"); done=$(grep '^BENCH_DONE' <<<"$out")
    echo "godot N=$1 us_per_frame=$(field us_per_frame "$done") startup_ms=$(field startup_ms "$first")" \
         "physics_steps=$(field physics_steps "$done") rays=$(field rays "$done") hits=$(field hits "$done")"
    echo "godot $1 $(field us_per_frame "$done") $(field startup_ms "$first") - $(field hits "$done")" >>"$results"
}

run_roomy() {  # label binary n
    local content="$tmp/content-$3" out
    out=$(PEER_T0_MS=$(date +%s%3N) timeout "$TIMEOUT" "$2" --headless --content-dir "$content" --scene PeerScene \
          --data-dir "$tmp/data" --frames $((FRAMES + 10)) 2>&1) || { echo "$1 N=$3 FAILED" >&2; echo "$out" >&2; return 1; }
    local first done
    first=$(grep '^BENCH_FIRST' <<<"$out"); done=$(grep '^BENCH_DONE' <<<"$out")
    [[ -n "$done" ]] || { echo "$1 N=$3 gave no result" >&2; echo "$out" >&2; return 1; }
    echo "$1 N=$3 us_per_frame=$(field us_per_frame "$done") startup_ms=$(field startup_ms "$first")" \
         "physics_steps=$(field physics_steps "$done") rays=$(field rays "$done") hits=$(field hits "$done")" \
         "us_per_ray=$(field us_per_ray "$done")"
    echo "$1 $3 $(field us_per_frame "$done") $(field startup_ms "$first") $(field us_per_ray "$done") $(field hits "$done")" >>"$results"
}

echo "# $(godot3-server --version 2>/dev/null | head -1 || true) vs Roomy; $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg);" \
     "M=$M K=$K FRAMES=$FRAMES REPS=$REPS"
for n in $NS; do
    python3 "$here/peer_scene/make_peer_scene.py" "$n" "$tmp/content-$n" --frames "$FRAMES" --boxes "$M" --rays "$K"
    for _ in $(seq "$REPS"); do
        run_godot "$n"
        for entry in $ROOMY_BINS; do run_roomy "${entry%%=*}" "${entry#*=}" "$n"; done
    done
done

echo
echo "medians of $REPS (min-max); ratio = Roomy / Godot of the medians"
printf '| %-8s | %7s | %-26s | %-26s | %-20s | %-14s | %6s |\n' build N "us/frame" "frame ratio" "start-up ms (ratio)" "us/ray" hits
printf '|%s|\n' "----------|---------|----------------------------|----------------------------|----------------------|----------------|--------"
python3 - "$results" <<'PY'
import statistics, sys
rows = [l.split() for l in open(sys.argv[1])]
def stats(label, n, col):
    v = [float(r[col]) for r in rows if r[0] == label and r[1] == n and r[col] != "-"]
    return (statistics.median(v), min(v), max(v)) if v else None
labels = list(dict.fromkeys(r[0] for r in rows))
for n in dict.fromkeys(r[1] for r in rows):
    g = stats("godot", n, 2); gs = stats("godot", n, 3)
    for label in labels:
        f = stats(label, n, 2); s = stats(label, n, 3); ray = stats(label, n, 4)
        hits = "/".join(sorted({r[5] for r in rows if r[0] == label and r[1] == n}))
        ratio = "-" if label == "godot" else f"{f[0] / g[0]:.3f}x ({f[1] / g[2]:.3f}-{f[2] / g[1]:.3f})"
        sratio = "" if label == "godot" else f" ({s[0] / gs[0]:.2f}x)"
        rays = "-" if ray is None else f"{ray[0]:.3f} ({ray[1]:.3f}-{ray[2]:.3f})"
        frame = f"{f[0]:.1f} ({f[1]:.1f}-{f[2]:.1f})"
        start = f"{s[0]:.0f}{sratio}"
        print(f"| {label:<8} | {n:>7} | {frame:<26} | {ratio:<26} | {start:<20} | {rays:<14} | {hits:>6} |")
PY
