#!/usr/bin/env bash
# Start-up to the first drawn frame: the game opening its window on the level select
# screen and quitting after its first frame, against a bare SDL window with an OpenGL 3.3
# context that clears once. Both run in turn, RUNS times each, on an Xvfb display of their
# own (software OpenGL, LP_NUM_THREADS=2). Each run gives two figures: from launch to the
# first frame on screen (each program writes when its first swap has finished,
# --report-first-frame), and the whole process, quitting included. Prints each side's
# medians and the game's over the bare window's.
#
#   bench/start_up.sh [BUILD_DIR] [RUNS]      (default build/release, 15 runs)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/release}
runs=${2:-15}
game="$build/src/quarterturn"
bare="$build/bench/qt_bare_window_start"
for program in "$game" "$bare"; do
  if [ ! -x "$program" ]; then
    echo "start_up: $program is not built (cmake --build --preset release)" >&2
    exit 1
  fi
done

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number to fd 3.
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
touch "$work/xauth"
xauth -f "$work/xauth" add :0 . "$cookie"
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1080x1920x24 -auth "$work/xauth" -nolisten tcp 2>"$work/xvfb.log" &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.05
done
display=":$(tr -d '\n' <"$work/display")"
xauth -f "$work/xauth" add "$display" . "$cookie"
export DISPLAY="$display" XAUTHORITY="$work/xauth" ALSOFT_DRIVERS=null LP_NUM_THREADS=2

# One run of the command: milliseconds from launch to its first frame on screen, then to
# its exit.
time_once() {
  local start end shown
  start=$EPOCHREALTIME
  "$@" >/dev/null 2>"$work/run.log"
  end=$EPOCHREALTIME
  shown=$(sed -n 's/.*first frame on screen at \([0-9]*\) us.*/\1/p' "$work/run.log")
  if [ -z "$shown" ]; then
    echo "start_up: $1 did not report its first frame:" >&2
    cat "$work/run.log" >&2
    exit 1
  fi
  awk -v s="$start" -v f="$shown" -v e="$end" \
    'BEGIN { printf "%.1f %.1f\n", (f / 1e6 - s) * 1000, (e - s) * 1000 }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >"$work/bare.ms"
: >"$work/game.ms"
for run in $(seq "$runs"); do
  time_once "$bare" --window 720x1280 --report-first-frame >>"$work/bare.ms"
  rm -rf "$work/data"
  time_once "$game" --window 720x1280 --frames 1 --report-first-frame \
    --data-dir "$work/data" >>"$work/game.ms"
done

report() {
  local what=$1 column=$2 bare_ms game_ms
  bare_ms=$(cut -d' ' -f"$column" "$work/bare.ms" | median)
  game_ms=$(cut -d' ' -f"$column" "$work/game.ms" | median)
  echo "$what, medians over $runs runs:"
  echo "  bare window  ${bare_ms} ms: $(cut -d' ' -f"$column" "$work/bare.ms" | tr '\n' ' ')"
  echo "  game         ${game_ms} ms: $(cut -d' ' -f"$column" "$work/game.ms" | tr '\n' ' ')"
  awk -v g="$game_ms" -v b="$bare_ms" 'BEGIN { printf "  game / bare window: %.2f\n", g / b }'
}
report "launch to the first frame on screen" 1
report "whole process" 2
