#!/usr/bin/env bash
# Golden pictures: the game drawn offscreen (--render) at 270 x 480 and
# compared with the committed PNGs in tests/golden/ within a tolerance: at
# most 1 % of the pixels may differ by more than 24 of 255 in a channel
# (software GL draws the same bytes every run; the tolerance leaves room for
# another Mesa version).
#
#   golden_test.sh QUARTERTURN             compare
#   golden_test.sh QUARTERTURN --renew     write the pictures anew into tests/golden/
set -euo pipefail
game="$1"
renew="${2:-}"
here="$(cd "$(dirname "$0")" && pwd)"
golden="$here/../golden"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export LP_NUM_THREADS="${LP_NUM_THREADS:-2}"

# shot NAME QUALITY SCRIPT [OPTION...]: runs the script on a fresh data folder
# (with the game's further options) and takes a screenshot at its end.
shot() {
  local name="$1" quality="$2" script="$3"
  shift 3
  printf 'screen 270 480\n%bscreenshot %s\n' "$script" "$work/$name.png" |
    "$game" --headless --render --quality "$quality" --data-dir "$work/data-$name" \
            --clock 63900000000 "$@" --script - 2>"$work/$name.log" >/dev/null
}

play_level1='frames 30\nenter 1\nframes 60\n'
shot level_select high 'frames 30\n'
shot level1_start high "$play_level1"
shot level1_low low "$play_level1"
shot level1_middle middle "$play_level1"
# Standing at the end of its road, the car brakes: its brake lights glow.
shot car_braking high "${play_level1}frames 150\n"
# The two tiles turned, the car drives through; the panel shows over the blurred board.
shot level_panel high "${play_level1}tap-cell 2 1\ntap-cell 2 3\nframes 240\n"
# The first star of the panel lights with its spark.
shot star_spark high "${play_level1}tap-cell 2 1\ntap-cell 2 3\nframes 172\n"
# Another car drives over a star: knocked forward, the star dissolves, its
# edge glowing (a level of the test's own, tests/e2e/star_knocked_levels/).
shot star_dissolving high 'frames 30\nenter 1\nframes 50\n' --levels "$here/star_knocked_levels"

# The look of the board on a level of the test's own (tests/e2e/look_levels/): the car
# waits braking behind a turned tile, beside tiles standing side by side, a joined road
# and an S-bend, three stars; at high and low quality, and a star turning with its tile.
look="$here/look_levels"
shot look_board high "$play_level1" --levels "$look"
shot look_low low "$play_level1" --levels "$look"
shot star_turning high "${play_level1}tap-cell 2 1\nframes 5\n" --levels "$look"

# A tap on the other car stops it: it stands with its hazard lights on.
shot car_hazard high 'frames 30\nenter 1\nframes 40\ntap-cell 1 1\nframes 20\n' \
  --levels "$here/star_knocked_levels"
# The car drives into a station's barrier: a puff of dust where it crashed, the car
# jolted (tests/e2e/crash_levels/).
shot car_crash high "${play_level1}frames 62\n" --levels "$here/crash_levels"

# Pictures whose point is a small part of them are also compared there, more
# closely: the dissolving star and the spark cover well under 1 % of the screen.
declare -A detail=(
  [star_dissolving.png]="115,52,35,30"
  [star_spark.png]="35,175,90,85"
)

status=0
for picture in "$work"/*.png; do
  name="$(basename "$picture")"
  if [ "$renew" = "--renew" ]; then
    cp "$picture" "$golden/$name"
    echo "renewed tests/golden/$name"
  elif ! python3 "$here/pictures.py" compare "$picture" "$golden/$name" ||
       { [ -n "${detail[$name]:-}" ] &&
         ! python3 "$here/pictures.py" compare "$picture" "$golden/$name" \
             --share 0.03 --region "${detail[$name]}"; }; then
    cp "$picture" "${QT_GOLDEN_FAILURES:-/tmp}/got-$name" 2>/dev/null || true
    status=1
  fi
done
# What a player must see, by region (picture_checks.py says what).
if [ "$renew" != "--renew" ] && ! python3 "$here/picture_checks.py" "$work"; then
  status=1
fi
exit $status
