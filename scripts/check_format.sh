#!/usr/bin/env bash
# Checks that every tracked C++ source under engine/ game/ app/ tests/ bench/ is
# formatted as .clang-format says (clang-format 16). Lists the files that differ
# and exits 1 if there is one; `clang-format-16 -i FILE` fixes a file.
set -euo pipefail
cd "$(dirname "$0")/.."
format="${CLANG_FORMAT:-clang-format-16}"
command -v "$format" >/dev/null || { echo "check_format: $format is missing; run scripts/setup.sh" >&2; exit 2; }

mapfile -t files < <(git ls-files -- 'engine/*.h' 'engine/*.cpp' 'game/*.h' 'game/*.cpp' 'app/*.h' 'app/*.cpp' \
                                     'tests/*.h' 'tests/*.cpp' 'bench/*.h' 'bench/*.cpp')
[ ${#files[@]} -gt 0 ] || { echo "check_format: no sources found" >&2; exit 2; }

# One line per file that differs, checked four at a time.
differ="$(printf '%s\0' "${files[@]}" | xargs -0 -P4 -n16 sh -c '
  for f; do "$0" --style=file "$f" | cmp -s - "$f" || echo "$f"; done' "$format" | sort)"

if [ -n "$differ" ]; then
  count=$(printf '%s\n' "$differ" | wc -l)
  echo "check_format: $count of ${#files[@]} files are not formatted (clang-format-16 -i FILE):"
  printf '  %s\n' $differ
  exit 1
fi
echo "check_format: ${#files[@]} files formatted"
