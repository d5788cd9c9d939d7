#!/usr/bin/env bash
# Plays the game in a real window under Xvfb with synthetic mouse input, the way a new player and a
# returning one would, taking screenshots (F12) along the way. A developer's tool: it builds nothing
# and is not part of the tests.
#
#   scripts/playthrough.sh GAME WORK SCENARIO [--content DIR]
#
# GAME is the bastivor binary, WORK a new or empty folder that becomes the game's data folder: the
# screenshots (screenshot-<n>.png, listed with what they show in shots.txt), analytics.jsonl, the log
# and the save stay there. SCENARIO is one of:
#   fresh     a first session: the first hints, towers dragged from the tray, a level bought, the
#             research tab's badge, options switched, a tower sold
#   veteran   a prepared save at highest stage 35: research, the video card for the gold bonus and the
#             boost (one closed early), a time warp, three stage rewards, both prestiges, the last hint
#   tour      the prepared save, a picture of every tab and nothing bought
# Xvfb is started when there is no display (or always, unless PLAYTHROUGH_USE_DISPLAY=1).
set -euo pipefail

usage() {
  echo "usage: $0 GAME WORK fresh|veteran|tour [--content DIR]" >&2
  exit 2
}
[[ $# -ge 3 ]] || usage
GAME=$(realpath "$1")
WORK=$(realpath -m "$2")
SCENARIO=$3
shift 3
CONTENT_ARGS=()
if [[ $# -gt 0 ]]; then
  [[ $1 == --content && $# -eq 2 ]] || usage
  CONTENT_ARGS=(--content "$(realpath "$2")")
fi
case $SCENARIO in fresh | veteran | tour) ;; *) usage ;; esac
[[ -x $GAME ]] || { echo "$0: $GAME is not a program" >&2; exit 2; }
for tool in xdotool xvfb-run; do
  command -v "$tool" >/dev/null || { echo "$0: needs $tool (apt-get install xdotool xvfb)" >&2; exit 2; }
done

if [[ -z ${PLAYTHROUGH_INSIDE:-} && ${PLAYTHROUGH_USE_DISPLAY:-0} != 1 ]]; then
  if [[ -d $WORK && -n $(ls -A "$WORK") ]]; then
    echo "$0: $WORK is not empty; give a new folder so no earlier run is overwritten" >&2
    exit 2
  fi
  mkdir -p "$WORK"
  export PLAYTHROUGH_INSIDE=1
  exec xvfb-run -a -s "-screen 0 540x960x24" "$0" "$GAME" "$WORK" "$SCENARIO" ${CONTENT_ARGS[@]+"${CONTENT_ARGS[@]}"}
fi
mkdir -p "$WORK"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

LOG=$WORK/bastivor.log
GAME_PID=
WID=
SESSION=0
LAUNCHED=0

say() { echo "[playthrough] $*"; }
fail() {
  say "FAILED: $*"
  [[ -n $GAME_PID ]] && kill -TERM "$GAME_PID" 2>/dev/null && wait "$GAME_PID" 2>/dev/null
  exit 1
}

# Starts the game on WORK and waits for its window.
launch() {
  SESSION=$((SESSION + 1))
  "$GAME" --data-dir "$WORK" ${CONTENT_ARGS[@]+"${CONTENT_ARGS[@]}"} >"$WORK/session-$SESSION.out" 2>&1 &
  GAME_PID=$!
  for _ in $(seq 100); do
    WID=$(xdotool search --name '^Bastivor$' 2>/dev/null | head -1 || true)
    [[ -n $WID ]] && break
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game stopped before its window opened: $(cat "$WORK/session-$SESSION.out")"
    sleep 0.2
  done
  [[ -n $WID ]] || fail "no window named Bastivor"
  xdotool windowfocus --sync "$WID" 2>/dev/null || true
  # The first frame of this session in the log, then a moment for the ad service's start-up.
  for _ in $(seq 150); do
    [[ $(grep -c "First frame shown" "$LOG" 2>/dev/null || true) -ge $SESSION ]] && break
    sleep 0.2
  done
  sleep 1.5
  LAUNCHED=$SECONDS
  say "session $SESSION: game $GAME_PID, window $WID"
}

# Closes the game as SIGTERM does (it saves first).
quit() {
  kill -TERM "$GAME_PID"
  wait "$GAME_PID" || fail "the game exited with status $?"
  GAME_PID=
}

# Window coordinates are the game's logical 540 x 960 pixels (the window opens at that size).
click() {
  xdotool mousemove --window "$WID" "$1" "$2"
  sleep 0.1
  xdotool mousedown 1
  sleep 0.12
  xdotool mouseup 1
  sleep "${3:-0.5}"
}

# Press, hold for SECONDS, release (held buttons repeat).
hold() {
  xdotool mousemove --window "$WID" "$1" "$2" mousedown 1
  sleep "$3"
  xdotool mouseup 1
  sleep 0.5
}

# A drag in small steps, as a finger moves.
drag() {
  local x0=$1 y0=$2 x1=$3 y1=$4 steps=12 i
  xdotool mousemove --window "$WID" "$x0" "$y0" mousedown 1
  sleep 0.15
  for i in $(seq 1 $steps); do
    xdotool mousemove --window "$WID" $((x0 + (x1 - x0) * i / steps)) $((y0 + (y1 - y0) * i / steps))
    sleep 0.05
  done
  sleep 0.2
  xdotool mouseup 1
  sleep 0.6
}

# F12, then wait for the log line naming the file; shots.txt says what it shows.
shot() {
  local before after i file
  before=$(grep -c "Screenshot saved as" "$LOG" 2>/dev/null || true)
  xdotool windowfocus "$WID" 2>/dev/null || true
  xdotool key F12
  for i in $(seq 50); do
    after=$(grep -c "Screenshot saved as" "$LOG" 2>/dev/null || true)
    [[ $after -gt $before ]] && break
    sleep 0.1
  done
  [[ $after -gt $before ]] || fail "no screenshot for '$1'"
  file=$(grep "Screenshot saved as" "$LOG" | tail -1 | sed 's/.*Screenshot saved as //')
  echo "$(basename "$file")  session $SESSION: $1" >>"$WORK/shots.txt"
  say "shot $(basename "$file"): $1"
}

# Waits until the session has run SECONDS (timers such as the gold bonus's count game time).
until_session_second() {
  local left=$(($1 - (SECONDS - LAUNCHED)))
  [[ $left -gt 0 ]] && sleep "$left"
  return 0
}

# Waits until the log has a line matching PATTERN (grep -E), for at most SECONDS.
wait_log() {
  local i
  for i in $(seq $(($2 * 5))); do
    grep -qE "$1" "$LOG" 2>/dev/null && return 0
    sleep 0.2
  done
  fail "no log line matching '$1' within $2 s"
}

# --- the screen, in logical pixels -----------------------------------------------------------------
TAB_Y=928
TAB_BATTLE=61 TAB_RESEARCH=165 TAB_PRESTIGE=270 TAB_SHOP=374 TAB_OPTIONS=479
TRAY_Y=826
TRAY_X=(93 247 401 505)
BOOST_X=503 BOOST_Y=142
WATCH_X=184 WATCH_Y=607
CARD_CLOSE_X=455 CARD_CLOSE_Y=54
SWITCH_X=453 SWITCH_MUSIC_Y=176 SWITCH_SOUND_Y=235 SWITCH_SELL_Y=293
BONUS_X=413 BONUS_Y=261
DIALOG_OK_X=270 DIALOG_OK_Y=579
TIP_OK_X=480 TIP_OK_Y=118
WARP_X=412 WARP_1H_Y=413
PRESTIGE_X=270 PRESTIGE_Y=562
KEEP_WORLD_X=270 KEEP_WORLD_Y=533
NEW_WORLD_X=270 NEW_WORLD_Y=426
NODE_X=139 NODE_Y=374
LEVEL_X=447 LEVEL_Y=822
SELL_X=487 SELL_Y=878
SELL_CONFIRM_X=374 SELL_CONFIRM_Y=581

# A returning player well into the game: highest stage 35 and no stage reward claimed, a best rate
# far past the time warps' threshold, gold earned past the prestige minimum, premium for a keep-world
# prestige and the warps, 5 prestige points for the premium research rows, world 3 (the next free
# prestige asks for a review) and the first three hints already seen.
write_veteran_save() {
  cp "$(dirname "$0")/veteran-save.json" "$WORK/gamesave.json"
  # Saved a moment ago, so the session opens without a long absence to pay for.
  sed -i "s/\"NOW\"/\"$(date -u +%Y-%m-%dT%H:%M:%SZ)\"/" "$WORK/gamesave.json"
}

scenario_tour() {
  write_veteran_save
  launch
  shot "battle tab of the prepared save"
  for tab in RESEARCH PRESTIGE SHOP OPTIONS BATTLE; do
    local var=TAB_$tab
    click "${!var}" $TAB_Y 0.8
    shot "${tab,,} tab"
  done
  quit
}

scenario_fresh() {
  launch
  shot "fresh profile: the first hint"
  click $TIP_OK_X $TIP_OK_Y 0.5
  drag "${TRAY_X[0]}" $TRAY_Y $NODE_X $NODE_Y
  shot "an Archer Tower dragged onto a node: the second hint"
  click $TIP_OK_X $TIP_OK_Y 0.5
  sleep 12
  shot "the first kills: the third hint once 10 gold is in"
  click $TIP_OK_X $TIP_OK_Y 0.5
  drag "${TRAY_X[0]}" $TRAY_Y 229 379
  click $NODE_X $NODE_Y 0.8
  shot "tower details"
  click $LEVEL_X $LEVEL_Y 0.8
  shot "a level bought"
  sleep 25
  click $TAB_RESEARCH $TAB_Y 0.8
  shot "research tab once 50 gold is in"
  click 430 205 0.6
  shot "research after a purchase"
  click $TAB_OPTIONS $TAB_Y 0.8
  click $SWITCH_X $SWITCH_SELL_Y 0.8
  click $TAB_BATTLE $TAB_Y 0.8
  click $NODE_X $NODE_Y 0.8
  shot "details with selling on"
  click $SELL_X $SELL_Y 0.8
  shot "sale asked"
  click $SELL_CONFIRM_X $SELL_CONFIRM_Y 0.8
  shot "after the sale"
  quit
}

scenario_veteran() {
  write_veteran_save
  launch
  shot "returning player: stage 35, the stage reward waiting under the boost bar"
  for stage in 10 20 30; do
    click 406 270 0.6
    shot "stage $stage reward claimed (+50 premium)"
  done
  # Research: the badge is on; buying what the gold allows takes it off.
  click $TAB_RESEARCH $TAB_Y 0.8
  shot "research tab with its badge"
  click 430 205 0.6
  shot "research after one purchase"
  click $TAB_BATTLE $TAB_Y 0.8
  # The boost: its button opens the video dialog; the card plays and pays four hours.
  click $BOOST_X $BOOST_Y 0.8
  shot "boost dialog"
  click $WATCH_X $WATCH_Y 0.8
  shot "video card for the boost"
  sleep 6
  shot "boost after the video: four hours"
  click $BOOST_X $BOOST_Y 0.8
  click $WATCH_X $WATCH_Y 1.5
  click $CARD_CLOSE_X $CARD_CLOSE_Y 0.8
  shot "boost after a video closed early: still four hours"
  # Options: music, sound and selling switched.
  click $TAB_OPTIONS $TAB_Y 0.8
  click $SWITCH_X $SWITCH_MUSIC_Y 0.2
  click $SWITCH_X $SWITCH_SOUND_Y 0.2
  click $SWITCH_X $SWITCH_SELL_Y 0.8
  shot "options: music and sound off, selling on"
  # The gold bonus comes 30 s into the session; the shop offers it for a video.
  click $TAB_SHOP $TAB_Y 0.8
  until_session_second 34
  shot "shop with the gold bonus on offer"
  click $BONUS_X $BONUS_Y 1.5
  shot "video card for the gold bonus"
  sleep 6
  shot "shop after the gold bonus was paid"
  click $WARP_X $WARP_1H_Y 0.8
  shot "a one-hour time warp bought"
  click $DIALOG_OK_X $DIALOG_OK_Y 0.8
  shot "after the time warp"
  # Prestige: keeping the world for premium first, then the free one that starts world 4.
  click $TAB_PRESTIGE $TAB_Y 0.8
  shot "prestige panel"
  click $PRESTIGE_X $PRESTIGE_Y 0.8
  shot "prestige confirmation"
  click $KEEP_WORLD_X $KEEP_WORLD_Y 1
  shot "after the keep-world prestige: 30 premium paid, stage 35 kept"
  click $TAB_PRESTIGE $TAB_Y 0.8  # a prestige goes back to the battle
  shot "prestige panel after keeping the world: gold earned starts again from 0"
  quit
  # A prestige of either kind starts the world's gold earned again; the free one needs the minimum
  # earned anew, so the next session opens as if the player had played on to it.
  sed -i '/"Gold": {/,/}/ s/"totalGained": [0-9.e+]*/"totalGained": 250000000.0/' "$WORK/gamesave.json"
  launch
  click $TAB_PRESTIGE $TAB_Y 0.8
  shot "prestige panel with the minimum earned again"
  click $PRESTIGE_X $PRESTIGE_Y 0.8
  click $NEW_WORLD_X $NEW_WORLD_Y 1.5
  shot "after the free prestige: world 4 on the next map, the review request"
  quit
  launch
  shot "world 4 after a restart"
  quit
}

"scenario_$SCENARIO"
say "done: screenshots and analytics.jsonl in $WORK"
