#!/usr/bin/env bash
# Builds and starts the game. Installs what it needs first (Debian 12).
# Any arguments go to the game (for example --data-dir DIR, --frames N).
set -euo pipefail
cd "$(dirname "$0")"

./scripts/setup-deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target bastivor bastivor-cli

args=("$@")
if [ "${CI:-}" = "true" ] || { [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; }; then
  # No screen to play on: a short headless session that still saves, then a hint.
  if [[ " ${args[*]-} " != *" --frames "* ]]; then args+=(--frames 300); fi
  args+=(--headless)
fi
exec ./build/release/bastivor "${args[@]}"
