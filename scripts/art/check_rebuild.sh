#!/usr/bin/env bash
# Rebuilds every model from its script into a scratch folder and compares the bytes with
# the committed files under content/models: they must be the same, or the scripts and the
# committed models have drifted apart (or the build is not deterministic).
# Usage: scripts/art/check_rebuild.sh [NAME ...]   (needs scripts/setup_art.sh)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
blender -b --factory-startup -P "$here/build.py" -- --out "$scratch" "$@" >"$scratch/log" 2>&1 || {
  cat "$scratch/log"; exit 1; }
status=0
while IFS= read -r -d '' built; do
  rel="${built#"$scratch"/}"
  if ! cmp -s "$built" "$root/content/models/$rel"; then
    echo "differs: content/models/$rel"
    status=1
  fi
done < <(find "$scratch" -name '*.glb' -print0 | sort -z)
if [ "$#" -eq 0 ]; then
  # Nothing committed that the scripts no longer make.
  while IFS= read -r -d '' kept; do
    rel="${kept#"$root/content/models/"}"
    [ -f "$scratch/$rel" ] || { echo "no script makes: content/models/$rel"; status=1; }
  done < <(find "$root/content/models" -name '*.glb' -print0 | sort -z)
fi
[ "$status" -eq 0 ] && echo "models: rebuilt the same bytes"
exit "$status"
