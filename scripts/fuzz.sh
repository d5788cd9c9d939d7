#!/usr/bin/env bash
# Runs every fuzz target for SECONDS each (default 60) and says what each found.
#   scripts/fuzz.sh [SECONDS] [TARGET...]     (./test.sh --fuzz [SECONDS] runs it too)
# The corpora are put together here from data/ and tests/fixtures/ plus earlier findings, under
# build/fuzz/corpus/<target>/, which keeps growing between runs. An input that breaks a target lands in
# fuzz/regressions/<target>/, which the ordinary test suite replays: commit it with the fix.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
case "$seconds" in
  ''|*[!0-9]*) echo "usage: scripts/fuzz.sh [SECONDS] [TARGET...]" >&2; exit 2 ;;
esac
all=(save_reader save_code content_config content_map upgrade_table calc_line settings_reader notification_schedule play_mutated)
targets=("${@:-${all[@]}}")
[ $# -eq 0 ] && targets=("${all[@]}")

# clang and its libFuzzer runtime, on top of what setup-deps.sh installs.
need=()
for p in clang libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${need[@]}"
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${FUZZ_BUILD_JOBS:-6}"

build=build/fuzz
seed() {  # seed TARGET FILE...: copies the files that exist into the target's corpus
  local dir="$build/corpus/$1"
  shift
  mkdir -p "$dir"
  for f in "$@"; do [ -f "$f" ] && cp "$f" "$dir/seed-$(echo "$f" | tr '/' '_')"; done
  return 0
}
seed_lines() {  # seed_lines TARGET FILE: one corpus file per line
  local dir="$build/corpus/$1" n=0
  mkdir -p "$dir"
  while IFS= read -r line; do
    n=$((n + 1))
    printf '%s\n' "$line" > "$dir/seed-line-$n"
  done < "$2"
}
shopt -s nullglob
seed save_reader tests/fixtures/saves/*.json
seed save_code tests/fixtures/save_codes/*.txt
seed content_config data/config.json tests/fixtures/content/*/config.json
seed content_map data/maps/*.json tests/fixtures/content/*/maps/*.json
seed upgrade_table data/upgrades.csv tests/fixtures/content/*/*.csv
seed_lines calc_line tests/fixtures/calc/requests.jsonl
seed settings_reader tests/fixtures/settings/*.json
seed notification_schedule tests/fixtures/notifications/*.json
# Its input is a list of changes, not a document: any bytes do; none at all plays the real save as is.
seed play_mutated tests/fixtures/saves/current_v2.json tests/fixtures/calc/requests.jsonl
: > "$build/corpus/play_mutated/seed-empty"
for t in "${all[@]}"; do
  for f in fuzz/regressions/"$t"/*; do cp "$f" "$build/corpus/$t/"; done
done

mkdir -p "$build/logs"
found=0
for t in "${targets[@]}"; do
  bin="$build/fuzz_$t"
  [ -x "$bin" ] || { echo "no fuzz target $t" >&2; exit 2; }
  mkdir -p "fuzz/regressions/$t"
  before=$(ls "fuzz/regressions/$t" | wc -l)
  extra=()
  [ "$t" = play_mutated ] && extra=(-max_len=2048)
  log="$build/logs/$t.log"
  # Leaks are not what these look for, and the game's statics live as long as the process.
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
    "$bin" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 -print_final_stats=1 \
      -artifact_prefix="fuzz/regressions/$t/" "${extra[@]}" "$build/corpus/$t" > "$log" 2>&1 || true
  after=$(ls "fuzz/regressions/$t" | wc -l)
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 || true)
  if [ "$after" -gt "$before" ]; then
    found=$((found + after - before))
    echo "$t: FOUND $((after - before)) input(s) in fuzz/regressions/$t/ after $runs runs ($cov); see $log"
    grep -m 3 -E 'ERROR|runtime error|Broken|terminate|SUMMARY' "$log" | sed 's/^/    /' || true
  else
    echo "$t: nothing found in $runs runs, ${seconds} s ($cov)"
  fi
done
[ "$found" -eq 0 ] || { echo "$found finding(s): fix them, keep the inputs, and the test suite replays them"; exit 1; }
