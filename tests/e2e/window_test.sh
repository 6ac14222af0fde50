#!/usr/bin/env bash
# A person's session under Xvfb: the window opens, what it shows is compared
# with tests/golden/window_*.png (as a screenshot of the X window, through
# xwd), real X events (xdotool) reach the game, and Escape on the level list
# quits, storing progress; without a display the game says so and exits.
# (tests/e2e/person_session_test.py plays level 1 through to its panel.)
#
#   window_test.sh QUARTERTURN [--renew]
set -euo pipefail
game="$1"
renew="${2:-}"
here="$(cd "$(dirname "$0")" && pwd)"
golden="$here/../golden"
test_name=window_test
source "$here/xvfb_display.sh"

ALSOFT_DRIVERS=null LP_NUM_THREADS=2 "$game" --window 540x960 --data-dir "$work/data" \
  >"$work/game.out" 2>"$work/game.err" &
game_pid=$!

window="$(timeout 30 xdotool search --sync --name '^Quarter Turn$' | head -1)" ||
  { echo "window_test: no window"; cat "$work/game.err"; exit 1; }
echo "window_test: window $window is open"

# snap NAME: a screenshot of the window, compared with (or renewing) its golden picture.
status=0
snap() {
  xwd -id "$window" -silent >"$work/$1.xwd"
  python3 "$here/pictures.py" xwd2png "$work/$1.xwd" "$work/$1.png"
  if [ "$renew" = "--renew" ]; then
    cp "$work/$1.png" "$golden/$1.png"
    echo "renewed tests/golden/$1.png"
  elif ! python3 "$here/pictures.py" compare "$work/$1.png" "$golden/$1.png" --share 0.03; then
    cp "$work/$1.png" "${QT_GOLDEN_FAILURES:-/tmp}/got-$1.png" 2>/dev/null || true
    status=1
  fi
}

# The level select screen, after the start-up fade.
sleep 4
snap window_level_select

# A second window on the same data folder would store its older progress over this one's
# when it quits: it says so in one line and does not open.
code=0
ALSOFT_DRIVERS=null timeout 30 "$game" --window 540x960 --data-dir "$work/data" \
  >/dev/null 2>"$work/second.err" || code=$?
if [ "$code" -ne 1 ] || [ "$(wc -l <"$work/second.err")" -ne 1 ] ||
  ! grep -q '^quarterturn: another Quarter Turn is playing on the data folder' "$work/second.err"; then
  echo "window_test: a second window on the same data folder exited with $code and said:"
  cat "$work/second.err"
  exit 1
fi
echo "window_test: a second window on the same data folder said so and did not open"

# A real pointer press and release on the screen, then Escape on the level list quits.
xdotool mousemove --window "$window" 270 480 click 1
sleep 1
xdotool key --window "$window" Escape
for _ in $(seq 1 40); do
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.25
done
if kill -0 "$game_pid" 2>/dev/null; then
  echo "window_test: Escape on the level list did not quit"
  exit 1
fi
wait "$game_pid" && code=0 || code=$?
game_pid=""
if [ "$code" -ne 0 ]; then
  echo "window_test: the game exited with $code"
  cat "$work/game.err"
  exit 1
fi
if [ ! -s "$work/data/prefs.json" ]; then
  echo "window_test: quitting stored no progress"
  exit 1
fi
echo "window_test: Escape quit the game and progress was stored"

# Without a display the game says so in one line of its own and exits, rather than
# playing in a window nobody sees (SDL's fallback) or opening the sound card first.
code=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ALSOFT_DRIVERS=null \
  timeout 30 "$game" --data-dir "$work/no-display" >/dev/null 2>"$work/no-display.err" ||
  code=$?
if [ "$code" -ne 1 ] || [ "$(grep -c '^quarterturn: no display' "$work/no-display.err")" -ne 1 ] ||
  grep -q 'Audio device' "$work/no-display.err"; then
  echo "window_test: without a display the game exited with $code and said:"
  cat "$work/no-display.err"
  exit 1
fi
echo "window_test: without a display the game said so and exited"

# A GL 3.3 context whose GLSL is older than the shaders' cannot draw the game: one line
# and exit 1, not a blank window that plays on.
code=0
MESA_GL_VERSION_OVERRIDE=3.3 MESA_GLSL_VERSION_OVERRIDE=120 ALSOFT_DRIVERS=null \
  timeout 30 "$game" --window 540x960 \
  --data-dir "$work/old-glsl" >/dev/null 2>"$work/old-glsl.err" || code=$?
if [ "$code" -ne 1 ] ||
  [ "$(grep -c '^quarterturn: cannot draw: shader .* does not build' "$work/old-glsl.err")" -ne 1 ] ||
  grep -q 'does not build' <(grep -v '^quarterturn: cannot draw: ' "$work/old-glsl.err"); then
  echo "window_test: with GLSL 1.20 the game exited with $code and said:"
  cat "$work/old-glsl.err"
  exit 1
fi
echo "window_test: with GLSL 1.20 the game said it cannot draw and exited"
exit $status
