#!/usr/bin/env bash
# Builds the game and runs every test. Installs what it needs first (Debian 12).
#   ./test.sh           debug build, all tests
#   ./test.sh --asan    the same under AddressSanitizer and UBSan
#   ./test.sh --fuzz [SECONDS]   each libFuzzer target for SECONDS (default 60); see scripts/fuzz.sh
#   ./test.sh --web     the web build in headless Chromium (scripts/web-test.py); pictures in build/web-test
set -euo pipefail
cd "$(dirname "$0")"

preset=debug
case "${1:-}" in
  "") ;;
  --asan) preset=asan ;;
  --fuzz) preset=fuzz ;;
  --web)
    ./scripts/setup-deps.sh --web-test
    ./web.sh --build-only
    # Debian's python3, which has python3-selenium.
    exec /usr/bin/python3 scripts/web-test.py build/web --keep build/web-test
    ;;
  *) echo "usage: ./test.sh [--asan | --fuzz [SECONDS] | --web]" >&2; exit 2 ;;
esac

./scripts/setup-deps.sh
if [ "$preset" = fuzz ]; then
  exec ./scripts/fuzz.sh "${2:-60}"
fi

# Keep everything the tests write out of the user's home.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_DATA_HOME="$scratch/data" XDG_CACHE_HOME="$scratch/cache" XDG_CONFIG_HOME="$scratch/config"
export XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -p "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy

jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs"
