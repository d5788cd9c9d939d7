#!/usr/bin/env bash
# How soon the game shows its first frame, against an empty SDL window program measured in the same
# run: under one Xvfb server, with SDL's software renderer, the two are started alternately N times
# each (the game on a fresh data folder for two frames), after one unmeasured run of each. Both say
# "First frame shown <ms> ms after launch", counted from the start of main. Prints the medians, the
# ratio and the goals (game <= 100 ms, <= 2.5x the empty window). Sound is whatever the machine has:
# on one without a sound device the game falls back to SDL's dummy driver, as players' games do.
#
#   scripts/first-frame-bench.sh [BUILD_DIR [N]]     (default build/release, N = 15)
#
# The build needs the benchmarks (bench_empty_window); the script builds nothing.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(realpath "${1:-$ROOT/build/release}")
N=${2:-15}
GAME=$BUILD/bastivor
EMPTY=$BUILD/bench_empty_window
for program in "$GAME" "$EMPTY"; do
  [[ -x $program ]] || { echo "$0: $program is missing (build $BUILD with the benchmarks)" >&2; exit 2; }
done

if [[ -z ${FIRST_FRAME_BENCH_INNER:-} ]]; then
  export FIRST_FRAME_BENCH_INNER=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$BUILD" "$N"
fi

export SDL_RENDER_DRIVER=software
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

ms_of() { sed -n 's/.*First frame shown \([0-9.]*\) ms after launch.*/\1/p' | head -1; }
game_ms() {
  local dir
  dir=$(mktemp -d "$work/data.XXXXXX")
  "$GAME" --data-dir "$dir" --frames 2 2>&1 | ms_of
}
empty_ms() { "$EMPTY" 2>&1 | ms_of; }
median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

game_ms >/dev/null
empty_ms >/dev/null
: >"$work/game"
: >"$work/empty"
for ((i = 0; i < N; ++i)); do
  g=$(game_ms)
  e=$(empty_ms)
  [[ -n $g && -n $e ]] || { echo "$0: a run did not report its first frame" >&2; exit 1; }
  echo "$g" >>"$work/game"
  echo "$e" >>"$work/empty"
done
game=$(median <"$work/game")
empty=$(median <"$work/empty")
awk -v g="$game" -v e="$empty" -v n="$N" -v gl="$(sort -g "$work/game" | head -1)" -v gh="$(sort -g "$work/game" | tail -1)" \
  -v el="$(sort -g "$work/empty" | head -1)" -v eh="$(sort -g "$work/empty" | tail -1)" 'BEGIN {
  printf "game first frame:         median %6.1f ms  (%.1f-%.1f, %d runs)\n", g, gl, gh, n
  printf "empty SDL window:         median %6.1f ms  (%.1f-%.1f, %d runs)\n", e, el, eh, n
  printf "ratio game / empty:       %.2f\n", g / e
  printf "goals: <= 100 ms %s, <= 2.5x %s\n", (g <= 100 ? "met" : "NOT met"), (g / e <= 2.5 ? "met" : "NOT met")
}'
