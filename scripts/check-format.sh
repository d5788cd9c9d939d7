#!/usr/bin/env bash
# Fails, naming the files, when clang-format would change any tracked C++ source or header.
# scripts/format.sh fixes them. CI runs this first.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup-deps.sh
mapfile -d '' files < <(git ls-files -z -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' \
  'fuzz/*.cpp' 'fuzz/*.h')

jobs=$(nproc 2>/dev/null || echo 2)
unformatted=$(printf '%s\0' "${files[@]}" | xargs -0 -r -n 1 -P "$jobs" \
  sh -c '[ ! -e "$1" ] || clang-format-14 --dry-run --Werror "$1" >/dev/null 2>&1 || echo "$1"' _ | sort)

if [ -n "$unformatted" ]; then
  echo "check-format: $(echo "$unformatted" | wc -l) of ${#files[@]} files are not formatted (run scripts/format.sh):" >&2
  echo "$unformatted" >&2
  exit 1
fi
echo "check-format: all ${#files[@]} files formatted"
