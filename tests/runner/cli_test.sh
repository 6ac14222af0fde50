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

# --help and --version answer on standard output and exit 0, wherever they stand.
for asked in "--help" "--headless --help" "--fixed-dt nope --help"; do
  # shellcheck disable=SC2086
  help="$("$game" $asked 2>/dev/null)"
  test $? -eq 0 || { echo "'$asked' must exit 0"; exit 1; }
  grep -q "usage: quarterturn --headless" <<<"$help" || { echo "'$asked' must print the usage"; exit 1; }
  for mode in --check-levels --capture-photos; do
    test "$(grep -c -- "quarterturn $mode" <<<"$help")" -eq 1 ||
      { echo "'$asked' must name $mode once"; exit 1; }
  done
done
version="$("$game" --version)"
test $? -eq 0 || { echo "--version must exit 0"; exit 1; }
grep -Eq '^quarterturn [0-9]+\.[0-9]+\.[0-9]+$' <<<"$version" || { echo "--version printed '$version'"; exit 1; }

# A clock past the end of year 9999 is refused with the usage.
"$game" --headless --clock 315537897600 2>"$data/err"
test $? -eq 2 || { echo "a clock past year 9999 must exit 2"; exit 1; }
grep -q "usage:" "$data/err" || { echo "a refused clock must print the usage"; exit 1; }

# A script that cannot be read is an error, not an empty run.
"$game" --headless --data-dir "$data" --script "$data" >/dev/null 2>"$data/err"
test $? -eq 2 || { echo "a directory as the script must exit 2"; exit 1; }
"$game" --headless --data-dir "$data" --script "$data/none" >/dev/null 2>&1
test $? -eq 2 || { echo "a missing script must exit 2"; exit 1; }

# A button the screen does not show is refused on standard error; the run goes on.
out="$(printf 'frames 30\nnext\ndump\n' | "$game" --headless --data-dir "$data" --script - 2>"$data/err")"
test $? -eq 0 || { echo "a refused command must not end the run"; exit 1; }
grep -q "'next' is not offered" "$data/err" || { echo "the refusal must name the command"; exit 1; }
grep -q '"states":\["LevelSelectState"' <<<"$out" || { echo "the run must go on after a refusal"; exit 1; }
# The level checker: exit 0 when every level of the folder is proven, 1 when one is not.
mkdir -p "$data/levels"
printf '{"lines": ["P . S0 . P", "P . S1 . P", "P . S0 . P", "P . S1 . P", "P . S0 . P"], "stars": [[2, 1], [2, 2], [2, 3]]}' >"$data/levels/level01.json"
out="$("$game" --check-levels "$data/levels")"
test $? -eq 0 || { echo "a solvable level must be proven: $out"; exit 1; }
grep -q "level01.json: proven, 3 of 3 stars; fewest taps: 2" <<<"$out" || { echo "the checker must print the plan's taps: $out"; exit 1; }
printf '{"lines": ["P . S0 . P", "P . P . P", "P . S0 . P"]}' >"$data/levels/level02.json"
"$game" --check-levels "$data/levels" >/dev/null
test $? -eq 1 || { echo "an unsolvable level must exit 1"; exit 1; }
"$game" --check-levels "$data/levels" extra >/dev/null 2>&1
test $? -eq 2 || { echo "--check-levels takes one folder at most"; exit 1; }
echo "cli ok"
