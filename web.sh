#!/usr/bin/env bash
# Builds the game for a web browser (WebAssembly) into build/web/ and serves it on 127.0.0.1.
# Installs what it needs first (Debian 12), and builds the C libraries to WebAssembly once.
#   ./web.sh                 build, then serve on http://127.0.0.1:8080/ (--port N for another)
#   ./web.sh --build-only    build only
set -euo pipefail
cd "$(dirname "$0")"

port=8080
serve=1
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) serve=0 ;;
    --port) port=$2; shift ;;
    *) echo "usage: ./web.sh [--build-only] [--port N]" >&2; exit 2 ;;
  esac
  shift
done

./scripts/setup-deps.sh --web
./scripts/web-deps.sh
# Debian's emscripten runs its JavaScript tools with whichever node is first on the path; Debian's
# acorn is found through NODE_PATH either way.
export NODE_PATH=/usr/share/nodejs
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"

for f in build/web/index.wasm build/web/index.js build/web/index.data; do
  printf '%-24s %8d bytes, %8d gzip-compressed\n' "$f" "$(stat -c %s "$f")" "$(gzip -9 -c "$f" | wc -c)"
done
[ "$serve" = 1 ] || exit 0
echo "Serving the game on http://127.0.0.1:$port/ (Ctrl-C stops)"
exec python3 -m http.server --bind 127.0.0.1 "$port" --directory build/web
