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
# Folders named on the command line must be folders: an empty name would quietly be the
# player's own data folder, a missing levels folder 24 empty levels.
for bad in "--data-dir ''" "--levels ''" "--levels $data/none" "--levels $data/prefs.json"; do
  eval "\"\$game\" --headless $bad" </dev/null >/dev/null 2>"$data/err"
  test $? -eq 2 || { echo "'$bad' must exit 2"; exit 1; }
  grep -q "usage:" "$data/err" || { echo "'$bad' must print the usage"; exit 1; }
done
"$game" --capture-photos --data-dir '' >/dev/null 2>&1
test $? -eq 2 || { echo "--capture-photos --data-dir '' must exit 2"; exit 1; }

# A script without line ends is refused at the line limit, not read into memory whole.
timeout 30 "$game" --headless --data-dir "$data" --script /dev/zero >/dev/null 2>"$data/err"
test $? -eq 2 || { echo "--script /dev/zero must exit 2"; exit 1; }
grep -q "script line 1: longer than" "$data/err" || { echo "the line limit must be named"; exit 1; }

# One running game owns its data folder. The first game below holds it while it reads its
# script from a FIFO; a second one on the same folder says so in one line, exits 1 and
# stores nothing; the first one's progress is what stays.
owned="$(mktemp -d)"
trap 'rm -rf "$data" "$kept" "$owned"' EXIT
mkfifo "$owned/script"
"$game" --headless --data-dir "$owned/data" --clock 63900000000 --script "$owned/script" \
  >"$owned/first.out" 2>/dev/null &
first=$!
exec 3>"$owned/script"  # opens once the first game reads its script, which it owns the folder for
printf 'frames 30\nenter 1\nframes 60\ntap-cell 2 1\ntap-cell 2 3\nframes 210\n' |
  "$game" --headless --data-dir "$owned/data" --clock 63900000000 --script - >/dev/null 2>"$owned/second.err"
test $? -eq 1 || { echo "a second game on the same data folder must exit 1"; exit 1; }
test "$(wc -l <"$owned/second.err")" -eq 1 || { echo "the second game must say so in one line:"; cat "$owned/second.err"; exit 1; }
grep -q "another Quarter Turn is playing on the data folder $owned/data" "$owned/second.err" ||
  { echo "the second game must name the folder:"; cat "$owned/second.err"; exit 1; }
test ! -e "$owned/data/prefs.json" || { echo "the second game must store nothing"; exit 1; }
printf 'frames 30\nenter 1\nframes 60\ntap-cell 2 1\ntap-cell 2 3\nframes 210\n' >&3
exec 3>&-
wait "$first"
test $? -eq 0 || { echo "the first game must play on"; exit 1; }
grep -q '"l0_start": 3' "$owned/data/prefs.json" || { echo "the first game's progress must stay"; exit 1; }
# A game killed as a crash would end it leaves no lock behind.
rm "$owned/script" && mkfifo "$owned/script"
"$game" --headless --data-dir "$owned/data" --script "$owned/script" >/dev/null 2>&1 &
killed=$!
exec 3>"$owned/script"
kill -9 "$killed"
wait "$killed"
exec 3>&-
"$game" --headless --data-dir "$owned/data" </dev/null 2>"$owned/after.err"
test $? -eq 0 || { echo "a killed game must leave no lock behind:"; cat "$owned/after.err"; exit 1; }

# A GL 3.3 context whose GLSL is older than the shaders' cannot draw: one line, exit 1.
MESA_GL_VERSION_OVERRIDE=3.3 MESA_GLSL_VERSION_OVERRIDE=120 "$game" --headless --render \
  --data-dir "$data" </dev/null >/dev/null 2>"$data/err"
test $? -eq 1 || { echo "--render with GLSL 1.20 must exit 1"; exit 1; }
test "$(wc -l <"$data/err")" -eq 1 || { echo "--render with GLSL 1.20 must say so in one line:"; cat "$data/err"; exit 1; }
grep -Eq "^quarterturn: --render cannot draw: (shader .* does not build|no OpenGL)" "$data/err" ||
  { echo "--render must say it cannot draw:"; cat "$data/err"; exit 1; }

# The level checker: exit 0 when every level of the folder is proven, 1 when one is not.
mkdir -p "$data/levels"
printf '{"lines": ["P . S0 . P", "P . S1 . P", "P . S0 . P", "P . S1 . P", "P . S0 . P"], "stars": [[2, 1], [2, 2], [2, 3]]}' >"$data/levels/level01.json"
out="$("$game" --check-levels "$data/levels")"
test $? -eq 0 || { echo "a solvable level must be proven: $out"; exit 1; }
grep -q "level01.json: proven, 3 of 3 stars with 2 taps" <<<"$out" || { echo "the checker must print the plan's taps: $out"; exit 1; }
printf '{"lines": ["P . S0 . P", "P . P . P", "P . S0 . P"]}' >"$data/levels/level02.json"
"$game" --check-levels "$data/levels" >/dev/null
test $? -eq 1 || { echo "an unsolvable level must exit 1"; exit 1; }
"$game" --check-levels "$data/levels" extra >/dev/null 2>&1
test $? -eq 2 || { echo "--check-levels takes one folder at most"; exit 1; }
echo "cli ok"
