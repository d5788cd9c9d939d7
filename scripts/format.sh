#!/usr/bin/env bash
# Formats every tracked C++ source and header in place with the repository's .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup-deps.sh
mapfile -d '' files < <(git ls-files -z -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' \
  'fuzz/*.cpp' 'fuzz/*.h')

jobs=$(nproc 2>/dev/null || echo 2)
printf '%s\0' "${files[@]}" | xargs -0 -r -n 20 -P "$jobs" sh -c 'for f; do [ ! -e "$f" ] || clang-format-14 -i "$f"; done' _
echo "format: ${#files[@]} files formatted"
