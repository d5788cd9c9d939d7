#!/usr/bin/env bash
# Records what a player sees and what the simulator reports, so a change that must not alter the game
# (a restructuring, a faster path) can be checked against it: pictures of a fresh profile and of a
# prepared late save after N fixed frames, and the simulate summaries of seeds 1 to 3 without wall time.
#
#   scripts/record-reference.sh BUILD_DIR OUT_DIR
#
# Compare two recordings with `diff -r OUT_A OUT_B` (the pictures must match byte for byte).
set -euo pipefail
[[ $# -eq 2 ]] || { echo "usage: $0 BUILD_DIR OUT_DIR" >&2; exit 2; }
BUILD=$(realpath "$1")
OUT=$(realpath -m "$2")
ROOT=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$OUT"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy

shot() { # name frames [save]
  local dir=$work/$1
  mkdir -p "$dir"
  [[ -n ${3:-} ]] && cp "$3" "$dir/gamesave.json"
  "$BUILD/bastivor" --headless --data-dir "$dir" --fixed-dt 0.0166667 --frames "$2" \
    --screenshot "$OUT/$1.png" >/dev/null 2>&1
}

# The playthrough's late save, its last login ahead of any run's clock: no catch-up is paid, so the
# picture does not depend on when it is taken.
sed 's/"lastLoginTime": "NOW"/"lastLoginTime": "2100-01-01T00:00:00Z"/' "$ROOT/scripts/veteran-save.json" >"$work/late.json"

shot fresh-60 60
shot fresh-600 600
shot late-300 300 "$work/late.json"
shot late-1200 1200 "$work/late.json"

for seed in 1 2 3; do
  "$BUILD/bastivor-cli" simulate --seconds 3600 --seed "$seed" --content "$ROOT/data" 2>/dev/null |
    sed -E 's/"wall[A-Za-z_]*": *[0-9.e+-]+,? *//g' >"$OUT/simulate-seed-$seed.json"
done
( cd "$OUT" && sha256sum ./*.png ./*.json >SHA256SUMS )
echo "recorded into $OUT"
