#!/usr/bin/env bash
# The game in a real window under Xvfb, driven by xdotool as a person would
# drive it: a click on the Phone icon opens the phone and reports the play time
# when Escape brings the menu back; the session's recording, played headless
# with the same seed, ends on the same picture as the window.
# Usage: real_window_test.sh GAME_BINARY. Exit 77 (skipped) without xvfb-run or xdotool.
set -euo pipefail
game="$1"
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "real_window_test: $tool is missing"; exit 77; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cat >"$work/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
# Runs inside the X server: the game, and the person at the mouse and keyboard.
# The game's clock is read from its own recording (each nudge of the mouse is a
# line stamped with game time), so a slow machine does not throw the clicks off.
set -euo pipefail
game="$1" work="$2"
"$game" --minigame 0 --seconds 16 --size 640x360 --renderer software --seed 4 --data-dir "$work/data" \
  --record "$work/session.txt" --events-out "$work/events.jsonl" --screenshot "$work/window.png" &
pid=$!
# SDL may replace its first window while it sets up: take the one that stays.
find_window() {
  for _ in $(seq 1 100); do
    local id
    id=$(xdotool search --onlyvisible --name Velbrooke 2>/dev/null | tail -n 1 || true)
    if [ -n "$id" ] && sleep 0.5 && xdotool getwindowgeometry "$id" >/dev/null 2>&1; then
      echo "$id"
      return 0
    fi
    sleep 0.2
  done
  return 1
}
window=$(find_window)
x=300
wait_game_time() {
  for _ in $(seq 1 600); do
    x=$(( x == 300 ? 301 : 300 ))
    xdotool mousemove --window "$window" "$x" 300
    sleep 0.1
    local now
    now=$(awk '$1 ~ /^[0-9.]+$/ { t = $1 } END { print t + 0 }' "$work/session.txt" 2>/dev/null || echo 0)
    awk -v now="$now" -v want="$1" 'BEGIN { exit !(now >= want) }' && return 0
  done
  echo "the game did not reach $1 s" >&2
  return 1
}
# The Phone icon, first of the menu's first row, once the opening animation is over.
wait_game_time 7
xdotool mousemove --window "$window" 136 75 click 1
wait_game_time 11.5
xdotool key --window "$window" Escape
wait "$pid"
DRIVE
chmod +x "$work/drive.sh"

xvfb-run -a -s "-screen 0 1024x768x24" "$work/drive.sh" "$game" "$work" >"$work/window.log" 2>&1 || {
  echo "real_window_test: the windowed run failed"; cat "$work/window.log"; exit 1; }
grep -q '"name":"minigame"' "$work/events.jsonl" && grep -q '"time-phone"' "$work/events.jsonl" || {
  echo "real_window_test: no play-time report of the phone"; cat "$work/events.jsonl" || true; exit 1; }
grep -q "mousedown" "$work/session.txt" && grep -q "keydown escape" "$work/session.txt" || {
  echo "real_window_test: the recording lacks the click or the key"; cat "$work/session.txt"; exit 1; }

"$game" --headless --minigame 0 --seconds 16 --size 640x360 --seed 4 --data-dir "$work/replay-data" \
  --script "$work/session.txt" --screenshot "$work/replay.png" >"$work/replay.log" 2>&1 || {
  echo "real_window_test: the replay failed"; cat "$work/replay.log"; exit 1; }
cmp -s "$work/window.png" "$work/replay.png" || { echo "real_window_test: the replay ends on another picture"; exit 1; }
echo "real_window_test: click, report and replay all agree"
