#!/usr/bin/env bash
# F11 on an X display without a window manager: nobody makes the window full screen, so it
# keeps its size, and the picture must keep to that size too (SDL takes the display's size
# for the window's), after the first F11 and after the second. Then, as a window manager
# would, the window is made the display's size while SDL already takes it for that size:
# the picture must follow, and show what a window opened at that size shows. Last, the
# game opened full screen: the window is made at its windowed size and stays so, and so
# must the picture.
#
#   fullscreen_key_test.sh QUARTERTURN
set -euo pipefail
game="$1"
here="$(cd "$(dirname "$0")" && pwd)"
test_name=fullscreen_key_test
source "$here/xvfb_display.sh"

# open SIZE|--fullscreen DATA: a game window of that size, or full screen, on its own data
# folder; sets game_pid, window.
open_game() {
  local how=(--window "$1")
  [ "$1" = --fullscreen ] && how=(--fullscreen)
  ALSOFT_DRIVERS=null LP_NUM_THREADS=2 "$game" "${how[@]}" --data-dir "$work/$2" \
    >"$work/$2.out" 2>"$work/$2.err" &
  game_pid=$!
  window="$(timeout 30 xdotool search --sync --pid "$game_pid" --name '^Quarter Turn$' |
    head -1)" || { echo "fullscreen_key_test: no window"; cat "$work/$2.err"; exit 1; }
  settle
}

quit_game() {
  xdotool key --window "$window" Escape
  for _ in $(seq 1 40); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.25
  done
  kill "$game_pid" 2>/dev/null || true
  wait "$game_pid" || true
  game_pid=""
}

snap() {
  xwd -id "$window" -silent >"$work/$1.xwd"
  python3 "$here/pictures.py" xwd2png "$work/$1.xwd" "$work/$1.png"
}

# Waits for the level select screen to come to rest after the start-up fade (a slow build
# takes longer): two screenshots a second apart show the same picture.
settle() {
  sleep 3
  for _ in $(seq 1 20); do
    snap settling_a
    sleep 1
    snap settling_b
    if python3 "$here/pictures.py" compare "$work/settling_b.png" "$work/settling_a.png" \
      --share 0.001 >/dev/null; then
      return
    fi
  done
}

status=0
# same GOT WANT WHAT: the two screenshots show the same picture.
same() {
  if python3 "$here/pictures.py" compare "$work/$1.png" "$work/$2.png" --share 0.03; then
    echo "fullscreen_key_test: $3"
  else
    echo "fullscreen_key_test: FAILED: $3"
    cp "$work/$1.png" "${QT_GOLDEN_FAILURES:-/tmp}/got-fullscreen-$1.png" 2>/dev/null || true
    status=1
  fi
}

window_size() {
  xdotool getwindowgeometry "$window" | awk '/Geometry:/ {print $2}'
}

open_game 540x960 data
snap windowed

xdotool key --window "$window" F11
sleep 2
echo "fullscreen_key_test: after F11 the window is $(window_size)"
snap first_f11
same first_f11 windowed "after F11 the picture keeps to the window's own size"

xdotool key --window "$window" F11
sleep 2
snap second_f11
same second_f11 windowed "after a second F11 the picture is as it was"

# Full screen again, and the window made the display's size as a window manager makes it.
xdotool key --window "$window" F11
sleep 1
xdotool windowmove --sync "$window" 0 0
xdotool windowsize --sync "$window" 720 1280
sleep 2
echo "fullscreen_key_test: made full screen, the window is $(window_size)"
snap display_sized
quit_game

open_game 720x1280 reference
snap reference
quit_game
same display_sized reference "the window made full screen shows what a window of its size shows"

open_game --fullscreen started_full
size="$(window_size)"
echo "fullscreen_key_test: opened full screen, the window is $size"
snap started_full
quit_game
open_game "$size" started_reference
snap started_reference
quit_game
same started_full started_reference "a window opened full screen shows what a window of its size shows"
exit $status
