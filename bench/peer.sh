#!/usr/bin/env bash
# Roomy against the Godot 3 peer (../shared/peers/godot beside the repository) on the same work:
# N objects that each turn a little every frame, M static boxes, K random rays per physics step,
# one step per frame, FRAMES frames. Runs interleaved (each Godot build, then each Roomy build,
# REPS times per N), once with K rays and once with none, and prints one line per run and a
# table of medians with Roomy/Godot ratios.
#
#   bench/peer.sh                                   # build/release/bench/roomy_peer
#   ROOMY_BINS="before=/tmp/old/roomy_peer after=build/release/bench/roomy_peer" bench/peer.sh
#
# Godot builds (GODOTS): `server` is godot3-server (headless, the editor's tools included);
# `runner` is godot3-runner, the release export template, with --disable-render-loop (no frame
# drawn) under Xvfb on DISPLAY_NUMBER (28). The cost of a ray is the same on both sides:
# (median frame with K rays - median frame with none) / K, so neither side's own clock inside
# the ray cast is trusted. Godot steps Bullet over the M static boxes every physics step; Roomy
# has no rigid body to step and skips it, which is part of what its frame figure shows.
#
# Env: NS="1000 10000" REPS=3 FRAMES=3000 M=200 K=10 GODOTS="runner server" (ratios against the first) PEER_DIR=...
#      TIMEOUT=900 DISPLAY_NUMBER=28. Needs godot3-server and godot3-runner and Xvfb (the
#      peer's run.sh installs them with apt-get).
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
NS=${NS:-"1000 10000"}
REPS=${REPS:-3}
FRAMES=${FRAMES:-3000}
M=${M:-200}
K=${K:-10}
TIMEOUT=${TIMEOUT:-900}
GODOTS=${GODOTS:-"runner server"}
PEER_DIR=${PEER_DIR:-$(realpath "$root/../shared/peers/godot")}
ROOMY_BINS=${ROOMY_BINS:-"roomy=$root/build/release/bench/roomy_peer"}
DISPLAY_NUMBER=${DISPLAY_NUMBER:-28}

[[ -f "$PEER_DIR/project.godot" ]] || { echo "$0: no Godot peer at $PEER_DIR" >&2; exit 2; }
command -v godot3-server >/dev/null || { echo "$0: godot3-server missing (bash $PEER_DIR/run.sh installs it)" >&2; exit 2; }
for entry in $ROOMY_BINS; do
    [[ -x "${entry#*=}" ]] || { echo "$0: ${entry#*=} is not an executable" >&2; exit 2; }
done

export LANG=en_US.UTF-8  # Godot 3.2 complains about the C locale
tmp=$(mktemp -d)
xvfb=""
trap 'rm -rf "$tmp"; [[ -z $xvfb ]] || kill "$xvfb" 2>/dev/null || true' EXIT
if [[ " $GODOTS " == *" runner "* ]]; then
    command -v godot3-runner >/dev/null && command -v Xvfb >/dev/null ||
        { echo "$0: the runner needs godot3-runner and Xvfb" >&2; exit 2; }
    if [[ ! -S /tmp/.X11-unix/X$DISPLAY_NUMBER ]]; then
        Xvfb ":$DISPLAY_NUMBER" -screen 0 640x480x24 -nolisten tcp >/dev/null 2>&1 &
        xvfb=$!
        sleep 1
    fi
fi
results="$tmp/results"  # label n k us_per_frame startup_ms hits
: >"$results"

field() { sed -n "s/.* $1=\([^ ]*\).*/\1/p" <<<" $2"; }

run_godot() {  # build n k
    local t0 out cmd
    case $1 in
        server) cmd=(godot3-server) ;;
        runner) cmd=(env DISPLAY=":$DISPLAY_NUMBER" LIBGL_ALWAYS_SOFTWARE=1 godot3-runner --video-driver GLES2
                     --disable-render-loop) ;;
        *) echo "$0: unknown Godot build $1" >&2; exit 2 ;;
    esac
    t0=$(date +%s%3N)
    out=$(timeout "$TIMEOUT" "${cmd[@]}" --path "$PEER_DIR" --fixed-fps 60 --n="$2" --m="$M" --k="$3" \
          --frames="$FRAMES" --t0_ms="$t0" 2>&1) || { echo "godot-$1 N=$2 K=$3 FAILED" >&2; echo "$out" >&2; return 1; }
    local first done
    first=$(grep '^BENCH_FIRST' <<<"$out"); done=$(grep '^BENCH_DONE' <<<"$out")
    echo "godot-$1 N=$2 K=$3 us_per_frame=$(field us_per_frame "$done") startup_ms=$(field startup_ms "$first")" \
         "physics_steps=$(field physics_steps "$done") rays=$(field rays "$done") hits=$(field hits "$done")"
    echo "godot-$1 $2 $3 $(field us_per_frame "$done") $(field startup_ms "$first") $(field hits "$done")" >>"$results"
}

run_roomy() {  # label binary n k
    local content="$tmp/content-$3-$4" out
    out=$(PEER_T0_MS=$(date +%s%3N) timeout "$TIMEOUT" "$2" --headless --content-dir "$content" --scene PeerScene \
          --data-dir "$tmp/data" --frames $((FRAMES + 10)) 2>&1) || { echo "$1 N=$3 K=$4 FAILED" >&2; echo "$out" >&2; return 1; }
    local first done
    first=$(grep '^BENCH_FIRST' <<<"$out"); done=$(grep '^BENCH_DONE' <<<"$out")
    [[ -n "$done" ]] || { echo "$1 N=$3 K=$4 gave no result" >&2; echo "$out" >&2; return 1; }
    echo "$1 N=$3 K=$4 us_per_frame=$(field us_per_frame "$done") startup_ms=$(field startup_ms "$first")" \
         "physics_steps=$(field physics_steps "$done") rays=$(field rays "$done") hits=$(field hits "$done")"
    echo "$1 $3 $4 $(field us_per_frame "$done") $(field startup_ms "$first") $(field hits "$done")" >>"$results"
}

echo "# $(godot3-server --version 2>/dev/null | head -1 || true) vs Roomy; $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg);" \
     "M=$M K=$K FRAMES=$FRAMES REPS=$REPS"
for n in $NS; do
    for k in "$K" 0; do
        python3 "$here/peer_scene/make_peer_scene.py" "$n" "$tmp/content-$n-$k" --frames "$FRAMES" --boxes "$M" --rays "$k"
    done
    for _ in $(seq "$REPS"); do
        for k in "$K" 0; do
            for g in $GODOTS; do run_godot "$g" "$n" "$k"; done
            for entry in $ROOMY_BINS; do run_roomy "${entry%%=*}" "${entry#*=}" "$n" "$k"; done
        done
    done
done

echo
echo "medians of $REPS (min-max) with K=$K rays; ratio = Roomy / godot-${GODOTS%% *} of the medians;" \
     "us/ray = (frame with K rays - frame with none) / K"
python3 - "$results" "$K" "${GODOTS%% *}" <<'PY'
import statistics, sys
rows = [l.split() for l in open(sys.argv[1])]
K = sys.argv[2]
base = "godot-" + sys.argv[3]
def vals(label, n, k, col):
    return [float(r[col]) for r in rows if r[0] == label and r[1] == n and r[2] == k and r[col] != "-"]
def med(v):
    return statistics.median(v) if v else float("nan")
labels = list(dict.fromkeys(r[0] for r in rows))
print(f"| {'build':<14} | {'N':>6} | {'us/frame':<24} | {'frame ratio':<12} | {'start-up ms (ratio)':<20} | {'us/ray (ratio)':<16} | {'hits':>5} |")
print("|" + "|".join("-" * w for w in (16, 8, 26, 14, 22, 18, 7)) + "|")
for n in dict.fromkeys(r[1] for r in rows):
    g = med(vals(base, n, K, 3)); gs = med(vals(base, n, K, 4))
    g0 = med(vals(base, n, "0", 3))
    gray = (g - g0) / int(K) if int(K) else float("nan")
    for label in labels:
        f = vals(label, n, K, 3); s = med(vals(label, n, K, 4)); f0 = med(vals(label, n, "0", 3))
        ray = (med(f) - f0) / int(K) if int(K) else float("nan")
        hits = "/".join(sorted({r[5] for r in rows if r[0] == label and r[1] == n and r[2] == K}))
        own = label == base
        ratio = "-" if own else f"{med(f) / g:.3f}x"
        sratio = "" if own else f" ({s / gs:.2f}x)"
        rratio = "" if own else f" ({ray / gray:.2f}x)"
        frame = f"{med(f):.1f} ({min(f):.1f}-{max(f):.1f})"
        print(f"| {label:<14} | {n:>6} | {frame:<24} | {ratio:<12} | {s:.0f}{sratio:<15} | {ray:.3f}{rratio:<10} | {hits:>5} |")
PY
