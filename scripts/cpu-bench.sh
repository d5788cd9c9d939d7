#!/usr/bin/env bash
# What the game's window costs in CPU, against an empty SDL window program measured in the same run:
# under one Xvfb server with SDL's software renderer, each of three programs is started, left to settle
# for a few seconds, then its CPU time (user + system, all threads, from /proc/PID/stat) is read over S
# seconds of wall time, and it is closed:
#   empty    bench_empty_window --seconds: a window that waits on its events (the floor)
#   still    the game on a fresh profile: the first tip over the battlefield, nothing moving
#   battle   the game on the late save (scripts/veteran-save.json, music off, sound on): a battle at
#            stage 35 with kills and camera shakes
# Each is run N times, in turns; the script prints the medians in % of one core and the goals (still
# <= 3%, battle <= 8%). CPU time counts what the game did, not what the shared machine kept it waiting.
#
#   scripts/cpu-bench.sh [BUILD_DIR [N [S]]]     (default build/release, N = 3, S = 20)
#
# The build needs the benchmarks (bench_empty_window); the script builds nothing.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(realpath "${1:-$ROOT/build/release}")
N=${2:-3}
SECONDS_MEASURED=${3:-20}
SETTLE=4
GAME=$BUILD/bastivor
EMPTY=$BUILD/bench_empty_window
for program in "$GAME" "$EMPTY"; do
  [[ -x $program ]] || { echo "$0: $program is missing (build $BUILD with the benchmarks)" >&2; exit 2; }
done

if [[ -z ${CPU_BENCH_INNER:-} ]]; then
  export CPU_BENCH_INNER=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$BUILD" "$N" "$SECONDS_MEASURED"
fi

export SDL_RENDER_DRIVER=software
work=$(mktemp -d)
child=
trap '[[ -n $child ]] && kill "$child" 2>/dev/null; rm -rf "$work"' EXIT
ticks_per_second=$(getconf CLK_TCK)

# utime + stime of a process, in clock ticks (the fields after the parenthesised command name).
cpu_ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'; }

# Starts the command in the background, lets it settle, and prints the % of a core it used over the
# measured seconds; then closes it (SIGTERM: the game saves and quits as on closing its window).
measure() {
  "$@" >"$work/out" 2>&1 &
  child=$!
  sleep "$SETTLE"
  kill -0 "$child" 2>/dev/null || { echo "$0: $1 stopped early:" >&2; tail -5 "$work/out" >&2; exit 1; }
  local before after
  before=$(cpu_ticks "$child")
  sleep "$SECONDS_MEASURED"
  after=$(cpu_ticks "$child")
  kill "$child" 2>/dev/null || true
  wait "$child" 2>/dev/null || true
  child=
  awk -v b="$before" -v a="$after" -v hz="$ticks_per_second" -v s="$SECONDS_MEASURED" \
    'BEGIN {printf "%.2f\n", (a - b) / hz / s * 100}'
}

game_in() { # name [save]
  local dir=$work/$1
  rm -rf "$dir"
  mkdir -p "$dir"
  [[ -n ${2:-} ]] && cp "$2" "$dir/gamesave.json"
  measure "$GAME" --data-dir "$dir"
  grep -h "Drawing:" "$dir/bastivor.log" 2>/dev/null | tail -1 | sed 's/^.*Drawing: /    last log: /' >&2 || true
}

# The late save with its last login ahead of the clock (no catch-up) and the music off, as a new
# player's default is.
sed -e 's/"lastLoginTime": "NOW"/"lastLoginTime": "2100-01-01T00:00:00Z"/' \
  -e 's/"musicEnabled": true/"musicEnabled": false/' "$ROOT/scripts/veteran-save.json" >"$work/late.json"

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

: >"$work/empty.txt"
: >"$work/still.txt"
: >"$work/battle.txt"
for ((i = 1; i <= N; ++i)); do
  e=$(measure "$EMPTY" --seconds $((SETTLE + SECONDS_MEASURED + 5)))
  echo "run $i: empty window $e%" >&2
  s=$(game_in still)
  echo "run $i: still screen $s%" >&2
  b=$(game_in battle "$work/late.json")
  echo "run $i: battle $b%" >&2
  echo "$e" >>"$work/empty.txt"
  echo "$s" >>"$work/still.txt"
  echo "$b" >>"$work/battle.txt"
done
empty=$(median <"$work/empty.txt")
still=$(median <"$work/still.txt")
battle=$(median <"$work/battle.txt")
awk -v e="$empty" -v s="$still" -v b="$battle" -v n="$N" -v secs="$SECONDS_MEASURED" 'BEGIN {
  printf "CPU over %d s, median of %d runs, %% of one core (software renderer, 540x960):\n", secs, n
  printf "  empty SDL window:     %6.2f %%\n", e
  printf "  still screen:         %6.2f %%   goal <= 3 %%: %s\n", s, (s <= 3 ? "met" : "NOT met")
  printf "  late-game battle:     %6.2f %%   goal <= 8 %%: %s\n", b, (b <= 8 ? "met" : "NOT met")
}'
