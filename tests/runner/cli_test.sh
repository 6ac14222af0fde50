#!/usr/bin/env bash
# The executable end to end: options, a script on standard input, the exit codes.
set -euo pipefail
game="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

out="$(printf 'frames 30\ndump\nenter 1\nframes 30\ndump\n' |
       "$game" --headless --data-dir "$data" --clock 63900000000 --script -)"
echo "$out"
grep -q '"states":\["LevelSelectState","LevelSelectPageState"\]' <<<"$out"
grep -q '"states":\["SceneState","PlayingState","LevelUpdateState"\]' <<<"$out"
grep -q '"bolts":4' <<<"$out"
test -f "$data/prefs.json"  # the end of the script quits, which stores progress

# A run without a script quits at once and must leave the stored progress alone.
kept="$(mktemp -d)"
trap 'rm -rf "$data" "$kept"' EXIT
printf '{"bolt":3,"bolt_time":"63900000000","l0_lock":0,"l1_lock":0,"l1_start":2}' >"$kept/prefs.json"
cp "$kept/prefs.json" "$kept/before.json"
"$game" --headless --data-dir "$kept" --clock 63900000000 2>/dev/null
cmp -s "$kept/prefs.json" "$kept/before.json" || { echo "a run without a script wiped the progress"; exit 1; }

set +e
"$game" --headless --fixed-dt nope >/dev/null 2>&1
test $? -eq 2 || { echo "a bad option must exit 2"; exit 1; }
printf 'frames 1\nfly\n' | "$game" --headless --data-dir "$data" --script - 2>"$data/err"
test $? -eq 2 || { echo "a bad script line must exit 2"; exit 1; }
grep -q "line 2" "$data/err" || { echo "the error must name the line"; exit 1; }
echo "cli ok"
