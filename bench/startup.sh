#!/usr/bin/env bash
# Start-up time and memory of a release roomy binary, headless:
#   - wall time from process start to the end of a one-frame run
#     (`roomy --headless --frames 1`), best and median of RUNS runs;
#   - wall time to the first screenshot (a script whose first command is
#     `screenshot`: the GL context, the first draw, read-back and PNG), the same way;
#   - wall time to a room's first screenshot (a script that loads "Room 1", runs
#     its first frame and takes a screenshot: its meshes and models read, its
#     textures decoded and uploaded), the same way;
#   - the shared libraries the executable loads (ldd), which is most of the start;
#   - peak resident memory of a 600-frame run (GNU time's "Maximum resident set size").
# Builds nothing. Uses hyperfine when installed (STARTUP_TIMER=loop forces the
# fallback), else a bash loop on `date +%s%N`.
#
#   bench/startup.sh path/to/roomy [RUNS]
#
# Exit status: 0 when every aim is met, 1 when one is missed, 2 when the binary
# cannot be run.
set -euo pipefail

readonly AIM_FIRST_FRAME_MS=12
readonly AIM_FIRST_SCREENSHOT_MS=60
readonly AIM_RESIDENT_MB=55
readonly LONG_RUN_FRAMES=600

if [[ $# -lt 1 || $# -gt 2 ]]; then
    echo "usage: $0 path/to/roomy [runs]" >&2
    exit 2
fi
roomy=$(realpath "$1")
runs=${2:-20}
if [[ ! -x "$roomy" ]]; then
    echo "$0: $1 is not an executable" >&2
    exit 2
fi
if [[ ! -x /usr/bin/time ]]; then
    echo "$0: GNU time is missing (apt-get install time)" >&2
    exit 2
fi

data_dir=$(mktemp -d "${TMPDIR:-/tmp}/roomy-startup-XXXXXX")
trap 'rm -rf "$data_dir"' EXIT
first_frame=("$roomy" --headless --frames 1 --data-dir "$data_dir")
echo "screenshot first.png" >"$data_dir/shot.roomy"
first_shot=("$roomy" --headless --script "$data_dir/shot.roomy" --data-dir "$data_dir")
printf 'scene "Room 1"\nscreenshot room.png\n' >"$data_dir/room.roomy"
room_shot=("$roomy" --headless --script "$data_dir/room.roomy" --data-dir "$data_dir")

# A run that fails would time its error path, not a start-up.
check_run() {  # what command...
    local what=$1
    shift
    if ! "$@" >"$data_dir/check.log" 2>&1; then
        echo "$0: the $what run failed:" >&2
        cat "$data_dir/check.log" >&2
        exit 2
    fi
}
check_run one-frame "${first_frame[@]}"
check_run screenshot "${first_shot[@]}"
check_run room-screenshot "${room_shot[@]}"
for shot in first.png room.png; do
    if [[ ! -s $data_dir/$shot ]]; then
        echo "$0: a screenshot run wrote no $data_dir/$shot" >&2
        exit 2
    fi
done

# Prints "best median" in milliseconds for the command in the array named $1.
time_with_hyperfine() {
    local -n cmd=$1
    local quoted
    quoted=$(printf '%q ' "${cmd[@]}")
    hyperfine -N --warmup 3 --runs "$runs" --export-json "$data_dir/hyperfine.json" "$quoted" >/dev/null
    python3 - "$data_dir/hyperfine.json" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))["results"][0]
print(f"{r['min'] * 1000:.2f} {r['median'] * 1000:.2f}")
PY
}

time_with_loop() {
    local -n cmd=$1
    local samples=() start end i
    for ((i = 0; i < 3; i++)); do "${cmd[@]}" >/dev/null 2>&1; done  # warm the page cache
    for ((i = 0; i < runs; i++)); do
        start=$(date +%s%N)
        "${cmd[@]}" >/dev/null 2>&1
        end=$(date +%s%N)
        samples+=($((end - start)))
    done
    printf '%s\n' "${samples[@]}" | sort -n | awk '
        { t[NR] = $1 }
        END {
            median = (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
            printf "%.2f %.2f\n", t[1] / 1e6, median / 1e6
        }'
}

if [[ ${STARTUP_TIMER:-} != loop ]] && command -v hyperfine >/dev/null; then
    timer="hyperfine"
    timing=time_with_hyperfine
else
    timer="bash loop (date +%s%N)"
    timing=time_with_loop
fi
read -r best median < <($timing first_frame)
read -r shot_best shot_median < <($timing first_shot)
read -r room_best room_median < <($timing room_shot)
libraries=$(ldd "$roomy" | wc -l)

/usr/bin/time -v "$roomy" --headless --frames "$LONG_RUN_FRAMES" --data-dir "$data_dir" \
    >/dev/null 2>"$data_dir/time.log"
rss_kb=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$data_dir/time.log")
# GNU time counts KiB; the aim is in MB (10^6 bytes).
rss_mb=$(awk -v kb="$rss_kb" 'BEGIN { printf "%.1f", kb * 1024 / 1e6 }')
rss_mib=$(awk -v kb="$rss_kb" 'BEGIN { printf "%.1f", kb / 1024 }')

verdict() {  # value aim -> "meets" or "MISSES"
    awk -v v="$1" -v a="$2" 'BEGIN { print (v < a) ? "meets" : "MISSES" }'
}
first_verdict=$(verdict "$median" "$AIM_FIRST_FRAME_MS")  # the median, not the lucky best
shot_verdict=$(verdict "$shot_median" "$AIM_FIRST_SCREENSHOT_MS")
rss_verdict=$(verdict "$rss_mb" "$AIM_RESIDENT_MB")

echo "binary:            $roomy"
echo "timer:             $timer, $runs runs"
echo "to first frame:    best $best ms, median $median ms ($first_verdict the aim of < $AIM_FIRST_FRAME_MS ms)"
echo "to first screenshot: best $shot_best ms, median $shot_median ms ($shot_verdict the aim of < $AIM_FIRST_SCREENSHOT_MS ms)"
echo "to a room's first screenshot: best $room_best ms, median $room_median ms (Room 1)"
echo "shared libraries:  $libraries (ldd)"
echo "load average:      $(cut -d' ' -f1-3 /proc/loadavg)"
echo "peak resident:     $rss_mb MB ($rss_mib MiB) over $LONG_RUN_FRAMES frames ($rss_verdict the aim of < $AIM_RESIDENT_MB MB)"

[[ $first_verdict == meets && $shot_verdict == meets && $rss_verdict == meets ]]
