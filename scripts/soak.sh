#!/usr/bin/env bash
# A long headless game, checked for the faults that only show after days of play.
#   scripts/soak.sh [DAYS] [--chunks-per-day N] [--dt STEP] [--seed N] [--cli PATH] [--keep DIR]
# Plays DAYS game days (default 30) with `bastivor-cli simulate` in chunks (default one a day), each
# carrying on from the save the one before left, and after every chunk checks:
#  - no NaN, infinity or negative number in the summary, the save or the stage timeline;
#  - totals that never go down: the prestige and premium earned, the world, the prestiges;
#  - time that only moves forward: game seconds along the timeline, the save's last login chunk by chunk.
# Builds the release preset unless --cli names a program. Exit status 0 when every check holds.
set -euo pipefail
cd "$(dirname "$0")/.."

days=30 per_day=1 dt="" seed=1 cli="" keep=""
while [ $# -gt 0 ]; do
  case "$1" in
    --chunks-per-day) per_day=$2; shift ;;
    --dt) dt=$2; shift ;;
    --seed) seed=$2; shift ;;
    --cli) cli=$2; shift ;;
    --keep) keep=$2; shift ;;
    [0-9]*) days=$1 ;;
    *) echo "usage: scripts/soak.sh [DAYS] [--chunks-per-day N] [--dt STEP] [--seed N] [--cli PATH] [--keep DIR]" >&2
       exit 2 ;;
  esac
  shift
done
if [ -z "$cli" ]; then
  ./scripts/setup-deps.sh
  cmake --preset release >/dev/null
  cmake --build --preset release -j "${SOAK_BUILD_JOBS:-6}" --target bastivor-cli >/dev/null
  cli=build/release/bastivor-cli
fi

work=${keep:-$(mktemp -d)}
[ -n "$keep" ] || trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data"
chunk_seconds=$(awk -v p="$per_day" 'BEGIN { printf "%d", 86400 / p }')
chunks=$((days * per_day))
failures=0
fail() { echo "soak: chunk $1: $2" >&2; failures=$((failures + 1)); }

# Every number in a JSON text, one "key value" a line, with the key of the object it sits in for the
# save's accounts ("Prestige.totalGained"). Non-finite values would read as null, NaN or Infinity.
numbers() {
  awk '
    { line = $0 }
    match(line, /^  "[^"]+": \{/) { outer = substr(line, 4, RLENGTH - 7) }
    /^  \}/ { outer = "" }
    {
      while (match(line, /"[^"]+": ?(-?[0-9][0-9.eE+-]*|null|NaN|-?Infinity)/)) {
        pair = substr(line, RSTART, RLENGTH)
        line = substr(line, RSTART + RLENGTH)
        key = pair; sub(/": ?.*/, "", key); sub(/^"/, "", key)
        value = pair; sub(/^"[^"]+": ?/, "", value)
        if (outer != "" && match($0, /^    /)) key = outer "." key
        print key, value
      }
    }' "$1"
}

value_of() { numbers "$1" | awk -v k="$2" '$1 == k { print $2; exit }'; }

declare -A last=()
last_login=""
for ((i = 1; i <= chunks; i++)); do
  args=(simulate --seconds "$chunk_seconds" --seed "$((seed + i - 1))" --data-dir "$work/data"
        --timeline "$work/timeline-$i.csv")
  [ -n "$dt" ] && args+=(--dt "$dt")
  if ! "$cli" "${args[@]}" > "$work/summary-$i.json" 2> "$work/stderr-$i.txt"; then
    fail "$i" "simulate failed: $(head -c 300 "$work/stderr-$i.txt")"
    break
  fi
  save="$work/data/gamesave.json"
  for f in "$work/summary-$i.json" "$save"; do
    bad=$(numbers "$f" | awk '$2 !~ /^[0-9]/ { print $1 "=" $2 }' | head -5 | tr '\n' ' ')
    [ -z "$bad" ] || fail "$i" "$(basename "$f"): not a finite number of zero or more: $bad"
  done
  bad=$(awk -F, 'NR > 1 { for (c = 1; c <= NF; c++) if (c != 3 && $c !~ /^[0-9][0-9.eE+]*$/) { print NR ": " $0; exit } }' \
        "$work/timeline-$i.csv")
  [ -z "$bad" ] || fail "$i" "timeline row $bad: not a finite number of zero or more"
  back=$(awk -F, 'NR > 2 && $1 < prev { print NR ": " prev " then " $1; exit } NR > 1 { prev = $1 }' "$work/timeline-$i.csv")
  [ -z "$back" ] || fail "$i" "timeline game seconds went back at row $back"

  for key in Prestige.totalGained Premium.totalGained currentWorld; do
    now=$(value_of "$save" "$key")
    if [ -n "${last[$key]:-}" ] && awk -v a="$now" -v b="${last[$key]}" 'BEGIN { exit !(a < b) }'; then
      fail "$i" "$key went down from ${last[$key]} to $now"
    fi
    last[$key]=$now
  done
  prestiges=$(value_of "$work/summary-$i.json" prestiges)
  total_prestiges=$(( ${last[prestiges]:-0} + prestiges ))
  last[prestiges]=$total_prestiges
  login=$(grep -o '"lastLoginTime": "[^"]*"' "$save" | cut -d'"' -f4)
  if [ -n "$last_login" ] && [[ ! "$login" > "$last_login" ]]; then
    fail "$i" "the save's last login did not move forward: $last_login then $login"
  fi
  last_login=$login
  printf 'soak: chunk %d/%d: stage %s, world %s, %s prestige(s) so far, last login %s\n' "$i" "$chunks" \
    "$(value_of "$work/summary-$i.json" stage)" "$(value_of "$work/summary-$i.json" world)" "$total_prestiges" "$login"
done

if [ "$failures" -gt 0 ]; then
  echo "soak: $failures check(s) failed (files in $work)" >&2
  [ -n "$keep" ] || trap - EXIT
  exit 1
fi
echo "soak: $days game day(s) in $chunks chunk(s): every check held"
