#!/usr/bin/env bash
# Plays the monkey (random taps, drags, keys and scene changes) for FRAMES frames in
# a headless game and samples its resident memory (VmRSS) every INTERVAL seconds
# (0.25 by default). Memory is flat when the peak of the second half of the run
# stays within SLACK_MB of the peak of the first half; exits 1 when it grows more,
# or when the run fails. SLACK_MB is 16 by default: the rooms differ in size, so
# the figure swings by about 10 MiB with the scene on screen.
#   bench/monkey_memory.sh [ROOMY] [FRAMES] [SEED]      (build/release/roomy, 100000, 7)
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
roomy="${1:-$root/build/release/roomy}"
frames="${2:-100000}"
seed="${3:-7}"
slack_mb="${SLACK_MB:-16}"
interval="${INTERVAL:-0.25}"
[ -x "$roomy" ] || { echo "monkey_memory: $roomy is missing; build the release preset first" >&2; exit 2; }

work="$(mktemp -d "${TMPDIR:-/tmp}/roomy-monkey-memory-XXXXXX")"
trap 'rm -rf "$work"' EXIT
printf 'monkey %s %s\n' "$seed" "$frames" >"$work/monkey.roomy"

start=$(date +%s)
"$roomy" --headless --script "$work/monkey.roomy" --content-dir "$root/content" --data-dir "$work/data" \
  >"$work/log" 2>&1 &
pid=$!
: >"$work/rss"
while kill -0 "$pid" 2>/dev/null; do
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null)
  [ -n "$rss" ] && echo "$rss" >>"$work/rss"
  sleep "$interval"
done
wait "$pid"
status=$?
seconds=$(($(date +%s) - start))
samples=$(wc -l <"$work/rss")
if [ "$samples" -lt 4 ]; then
  echo "monkey_memory: only $samples samples in ${seconds} s; give it more frames"
  exit 2
fi
# Peaks of each half (the first sample is left out: the game is still starting).
read -r first second last < <(awk -v n="$samples" '
  NR == 1 { next }
  NR <= n / 2 { if ($1 > a) a = $1; next }
  { if ($1 > b) b = $1; l = $1 }
  END { print a, b, l }' "$work/rss")
echo "monkey_memory: seed $seed, $frames frames in ${seconds} s, $samples samples of VmRSS"
# The curve at each tenth of the run, to tell a warm-up from a steady climb.
echo "monkey_memory: MiB at each tenth: $(awk -v n="$samples" '
  { v[NR] = $1 }
  END { for (i = 1; i <= 10; i++) printf "%d ", v[int(n * i / 10)] / 1024 }' "$work/rss")"
echo "monkey_memory: peak of the first half $((first / 1024)) MiB, of the second half $((second / 1024)) MiB," \
  "at the end $((last / 1024)) MiB"
if [ $((second - first)) -gt $((slack_mb * 1024)) ]; then
  echo "monkey_memory: memory grew by $(((second - first) / 1024)) MiB (more than $slack_mb MiB)"
  status=1
fi
if [ "$status" -ne 0 ]; then
  echo "monkey_memory: not flat, or the run failed (exit $status)"
  grep -A3 'expected no error lines' "$work/log" || tail -20 "$work/log"
  exit 1
fi
echo "monkey_memory: flat"
