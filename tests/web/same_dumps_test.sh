#!/usr/bin/env bash
# The same scripts played by the native game and by its WebAssembly build under node
# must print the same dumps, byte for byte, leave the same prefs.json and end with the
# same exit code: the whole campaign, and the game over broken files and scripts.
#
#   same_dumps_test.sh NATIVE_QUARTERTURN WASM_RUNNER_JS CAMPAIGN_SCRIPT_TOOL ASSETS GENERATED
set -euo pipefail
native="$1"
wasm="$2"
campaign_tool="$3"
assets="$4"
generated="$5"
# Both sides must be there: a missing one fails the test, it never passes unplayed.
for program in "$native" "$wasm" "$campaign_tool"; do
  if [ ! -f "$program" ]; then
    echo "same_dumps: $program is missing (build the native side first, e.g. the release" \
      "preset, or name another with -DQT_NATIVE_BUILD_DIR=...)"
    exit 1
  fi
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
clock=63900000000

# play NAME SCRIPT [SEED_DIR] [--levels DIR]: plays SCRIPT in both builds, each over a
# copy of SEED_DIR (an empty data folder when it is "-"), and compares what they left.
failures=0
play() {
  local name="$1" script="$2" seed="$3"
  shift 3
  local side
  for side in native wasm; do
    mkdir -p "$work/$name/$side"
    if [ "$seed" != "-" ]; then
      cp -a "$seed/." "$work/$name/$side/"
    fi
  done
  set +e
  "$native" --headless --data-dir "$work/$name/native" --clock "$clock" --script "$script" "$@" \
    >"$work/$name/native.out" 2>"$work/$name/native.err"
  local native_code=$?
  node --no-experimental-fetch "$wasm" --headless --data-dir "$work/$name/wasm" --clock "$clock" \
    --script "$script" "$@" >"$work/$name/wasm.out" 2>"$work/$name/wasm.err"
  local wasm_code=$?
  set -e
  local dumps
  dumps="$(grep -c '^{' "$work/$name/native.out" || true)"
  if [ "$native_code" != "$wasm_code" ]; then
    echo "FAIL $name: exit code $native_code natively, $wasm_code as wasm"
    tail -5 "$work/$name/wasm.err"
    failures=$((failures + 1))
  elif ! cmp -s "$work/$name/native.out" "$work/$name/wasm.out"; then
    echo "FAIL $name: the dumps differ"
    diff <(tr ',' '\n' <"$work/$name/native.out") <(tr ',' '\n' <"$work/$name/wasm.out") | head -20
    failures=$((failures + 1))
  elif ! diff -r "$work/$name/native" "$work/$name/wasm" >/dev/null; then
    echo "FAIL $name: the data folders differ"
    diff -r "$work/$name/native" "$work/$name/wasm" | head -10
    failures=$((failures + 1))
  elif [ "$dumps" -eq 0 ]; then
    echo "FAIL $name: no dump was printed"
    failures=$((failures + 1))
  else
    echo "ok   $name: $dumps dumps alike, exit code $native_code"
  fi
}

# The whole campaign, planned by the level checker.
"$campaign_tool" "$assets" "$generated" --prove-windows >"$work/campaign.txt"
play campaign "$work/campaign.txt" -
# Alike is not enough: both must have played it through, every level with its three stars.
three_stars="$(grep -c '"l[0-9]*_start": 3' "$work/campaign/native/prefs.json" || true)"
if ! grep -q '"stars_total":72' "$work/campaign/native.out" || [ "$three_stars" != 24 ]; then
  echo "FAIL campaign: it did not end with all 24 levels at three stars"
  failures=$((failures + 1))
fi

# Level 1 entered and played a while, over the hostile files below.
cat >"$work/short.txt" <<'SCRIPT'
frames 30
dump
enter 1
frames 90
dump
tap-cell 2 2
frames 60
dump
pause
resume
list
frames 45
dump
SCRIPT

seed() {
  mkdir -p "$work/seeds/$1"
  printf '%b' "$2" >"$work/seeds/$1/prefs.json"
}
seed not_json 'this is no JSON {'
seed truncated '{"bolt":3,"l0_lock":0,"l1_lo'
seed wrong_kinds '{"bolt":"many","bolt_time":[1],"l0_lock":{},"l1_start":3.5,"l2_lock":null}'
seed not_utf8 '{"bolt":2,"name":"\xff\xfe"}'
seed not_object '[1,2,3]'
seed huge_numbers '{"bolt":99999999999999999999,"bolt_time":"-99999999999999999999","l0_start":-7}'
mkdir -p "$work/seeds/folder/prefs.json"
for case in not_json truncated wrong_kinds not_utf8 not_object huge_numbers folder; do
  play "prefs_$case" "$work/short.txt" "$work/seeds/$case"
done

# Broken level files: level 1 unreadable in these ways, the rest shipped.
levels="$work/levels"
level_cases=(not_json truncated wrong_kinds empty huge_number not_utf8 folder dangling_link)
for case in "${level_cases[@]}"; do
  mkdir -p "$levels/$case"
  cp "$assets"/Levels/*.json "$levels/$case/"
  rm "$levels/$case/level01.json"
done
printf 'nothing here' >"$levels/not_json/level01.json"
head -c 300 "$assets/Levels/level01.json" >"$levels/truncated/level01.json"
printf '{"lines":"many","width":-3}' >"$levels/wrong_kinds/level01.json"
: >"$levels/empty/level01.json"
printf '{"lines":["P . S0 . P"],"stations":[{"at":[0,0],"offset":[1e400,0]}]}' \
  >"$levels/huge_number/level01.json"
printf '{"lines":["P . S0 . P"],"name":"\xff\xfe"}' >"$levels/not_utf8/level01.json"
mkdir "$levels/folder/level01.json"
ln -s "$levels/dangling_link/gone.json" "$levels/dangling_link/level01.json"
for case in "${level_cases[@]}"; do
  play "level_$case" "$work/short.txt" - --levels "$levels/$case"
done

# Scripts the runner cannot read: it stops at the line, after the same dumps.
script_line() {
  { head -n 5 "$work/short.txt"; printf '%b\n' "$2"; tail -n +6 "$work/short.txt"; } \
    >"$work/script_$1.txt"
}
script_line unknown_command 'bogus 3'
script_line bad_number 'frames 1e999'
script_line not_utf8 'tap \xff\xfe 3'
script_line overlong "frames 1$(printf '%05000d' 0)"
for case in unknown_command bad_number not_utf8 overlong; do
  play "script_$case" "$work/script_$case.txt" -
done

if [ "$failures" -ne 0 ]; then
  echo "$failures of the runs differ between the native and the wasm build" \
    "(is the native build of the same sources?)"
  exit 1
fi
