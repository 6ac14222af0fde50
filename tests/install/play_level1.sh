#!/usr/bin/env bash
# Plays level 1 headless from a fresh data folder, turning the two tiles that stand
# across its road, and checks that its panel is up with the level's three stars.
#   play_level1.sh GAME DATA_DIR [OPTIONS...]
set -euo pipefail
game=$1
data=$2
shift 2
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
snapshot="$(printf 'frames 30\nenter 1\nframes 60\ntap-cell 2 1\ntap-cell 2 3\nframes 210\ndump\n' |
  "$game" --headless --data-dir "$data" --clock 63900000000 "$@" --script - 2>"$log")" ||
  { cat "$log" >&2; echo "play_level1: the run failed" >&2; exit 1; }
grep -q '"states":\["SceneState","LevelPanelState"\]' <<<"$snapshot" ||
  { echo "play_level1: no level panel: $snapshot" >&2; exit 1; }
grep -q '"run_stars":3' <<<"$snapshot" ||
  { echo "play_level1: not the level's three stars: $snapshot" >&2; exit 1; }
