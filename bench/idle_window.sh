#!/usr/bin/env bash
# CPU of the windowed game left idle on its first scene (the menu), software
# rendering under Xvfb: each binary runs SECONDS wall seconds untouched, and its
# user + system CPU time (from /proc/PID/stat) over that time is printed as a
# share of one core. Several binaries run one after the other in the same run,
# e.g. a build from before a change and one from after it.
#
#   bench/idle_window.sh SECONDS LABEL=path/to/roomy [LABEL=path/to/roomy ...]
#
# Env: SETTLE, seconds untouched before the measuring starts (4 by default: past
# start-up and the splash; the menu camera rests after 30 s untouched, so 36 measures
# the menu left alone, 4 the menu while its camera still glides).
# Needs Xvfb. Builds nothing.
set -euo pipefail

if [[ $# -lt 2 ]]; then
    echo "usage: $0 seconds label=path/to/roomy ..." >&2
    exit 2
fi
seconds=$1
shift
command -v Xvfb >/dev/null || { echo "$0: Xvfb is missing" >&2; exit 2; }

# One display of our own (DISPLAY_NUMBER, 28 by default); a server already there is used as it is.
display=:${DISPLAY_NUMBER:-28}
xvfb=""
if [[ ! -S /tmp/.X11-unix/X${display#:} ]]; then
    Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    sleep 1
fi
data=$(mktemp -d)
trap '[[ -z $xvfb ]] || kill "$xvfb" 2>/dev/null || true; rm -rf "$data"' EXIT

ticks=$(getconf CLK_TCK)
for spec in "$@"; do
    label=${spec%%=*}
    roomy=$(realpath "${spec#*=}")
    rm -rf "${data:?}"/*
    # Software GL, as on a machine without a GPU driver.
    DISPLAY=$display LIBGL_ALWAYS_SOFTWARE=1 "$roomy" --data-dir "$data" >/dev/null 2>&1 &
    pid=$!
    sleep "${SETTLE:-4}"  # past start-up and any splash: only the idle frames count
    read -r -a start < <(cut -d' ' -f14,15 "/proc/$pid/stat")
    sleep "$seconds"
    read -r -a end < <(cut -d' ' -f14,15 "/proc/$pid/stat")
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    used=$(( (end[0] + end[1]) - (start[0] + start[1]) ))
    awk -v l="$label" -v u="$used" -v t="$ticks" -v s="$seconds" \
        'BEGIN { printf "%-8s cpu_s=%.2f wall_s=%d core_share=%.1f%%\n", l, u / t, s, 100 * u / t / s }'
done
