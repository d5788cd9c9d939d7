#!/usr/bin/env bash
# Builds the C libraries the web version links (SDL2, FreeType, SDL2_ttf, SDL2_mixer) to WebAssembly
# from Debian's own source packages, and gathers the header-only ones, under build/web-deps/.
# Emscripten's ports download from the internet, which is why they are not used. The sources come
# through a temporary apt sources folder inside build/, so the machine's apt configuration is untouched.
# Cached: a library already installed in the prefix is not built again.
#   scripts/web-deps.sh [DEPS_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."

deps=$(realpath -m "${1:-build/web-deps}")
prefix="$deps/prefix"
sources="$deps/src"
mkdir -p "$prefix/include" "$prefix/lib" "$sources"
export NODE_PATH=/usr/share/nodejs
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 8 ] && jobs=8

# The Debian mirror the machine already uses, for its deb-src entries.
mirror=$(sed -n 's/^URIs:[[:space:]]*\(http[^ ]*debian\)[[:space:]]*$/\1/p' /etc/apt/sources.list.d/debian.sources 2>/dev/null |
  head -1)
mirror=${mirror:-http://deb.debian.org/debian}

fetch_source() {  # $1: source package; unpacks it once under $sources/$1
  local package=$1
  [ -d "$sources/$package" ] && return 0
  local apt="$deps/apt"
  if [ ! -f "$apt/updated" ]; then
    mkdir -p "$apt/sources.list.d" "$apt/lists/partial"
    cat >"$apt/sources.list.d/debian-src.sources" <<EOF
Types: deb-src
URIs: $mirror
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    apt-get -q -o Dir::Etc::SourceParts="$apt/sources.list.d" -o Dir::Etc::SourceList=/dev/null \
      -o Dir::State::Lists="$apt/lists" update >&2
    touch "$apt/updated"
  fi
  local work="$sources/.fetch-$package"
  rm -rf "$work" && mkdir -p "$work"
  (cd "$work" && apt-get -q -o Dir::Etc::SourceParts="$apt/sources.list.d" -o Dir::Etc::SourceList=/dev/null \
    -o Dir::State::Lists="$apt/lists" source "$package" >&2)
  local tree
  tree=$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -1)
  mv "$tree" "$sources/$package"
  rm -rf "$work"
}

cmake_library() {  # $1: name, $2: source package, then CMake options
  local name=$1 package=$2
  shift 2
  [ -f "$prefix/.built-$name" ] && return 0
  fetch_source "$package"
  echo "web-deps: building $name" >&2
  local out="$deps/build-$name"
  rm -rf "$out"
  emcmake cmake -S "$sources/$package" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$deps/build-$name.log" 2>&1 || {
    tail -30 "$deps/build-$name.log" >&2
    exit 1
  }
  cmake --build "$out" -j "$jobs" >>"$deps/build-$name.log" 2>&1 && cmake --install "$out" >>"$deps/build-$name.log" 2>&1 || {
    tail -30 "$deps/build-$name.log" >&2
    exit 1
  }
  touch "$prefix/.built-$name"
}

# Without threads: the page runs the game on the browser's main thread.
cmake_library sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
cmake_library freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_library sdl2_ttf libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
# The game synthesises every sound: the mixer needs no decoder at all.
cmake_library sdl2_mixer libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=OFF -DSDL2MIXER_WAVPACK=OFF

# Header-only libraries: Debian's headers, seen through a folder of their own so the WebAssembly
# compiler never reads the rest of the machine's include folder.
for header in nlohmann glm fmt spdlog CLI stb; do
  [ -e "$prefix/include/$header" ] || ln -s "/usr/include/$header" "$prefix/include/$header"
done
echo "web-deps: ready in $prefix" >&2
