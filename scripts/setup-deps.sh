#!/usr/bin/env bash
# Installs the Debian 12 packages the game, its tools and its tests build on.
# Idempotent: when every package is already present it returns at once.
#   scripts/setup-deps.sh              the desktop game, its tools and tests
#   scripts/setup-deps.sh --web        also the WebAssembly toolchain (./web.sh)
#   scripts/setup-deps.sh --web-test   also headless Chromium and Selenium (./test.sh --web)
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  nlohmann-json3-dev libglm-dev libfmt-dev libspdlog-dev libcli11-dev libstb-dev
  xvfb xauth fonts-dejavu-core xdotool
  # The second compiler: the asan preset builds with clang. Its sanitizer runtimes are only a
  # recommendation of clang, which --no-install-recommends below leaves out, so they are named here.
  clang libclang-rt-14-dev clang-format-14
)
# Emscripten's JavaScript optimiser needs Debian's acorn; dpkg-dev unpacks the library sources that
# scripts/web-deps.sh builds to WebAssembly.
WEB_PACKAGES=(emscripten node-acorn binaryen llvm lld dpkg-dev fonts-dejavu-core)
WEB_TEST_PACKAGES=(chromium chromium-driver python3-selenium)
case "${1:-}" in
  "") ;;
  --web) PACKAGES+=("${WEB_PACKAGES[@]}") ;;
  --web-test) PACKAGES+=("${WEB_PACKAGES[@]}" "${WEB_TEST_PACKAGES[@]}") ;;
  *) echo "usage: scripts/setup-deps.sh [--web | --web-test]" >&2; exit 2 ;;
esac

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup-deps: installing ${missing[*]}" >&2
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
  else
    echo "setup-deps: need root or sudo to install: ${missing[*]}" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
