#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset) and runs each for SECONDS (30 unless
# given), seeded with the shipped levels and a sample settings file. Fails on the first
# crash, leak or sanitizer report; the input that caused it is kept in build/fuzz/crashes/.
# The corpus grows in build/fuzz/corpus/, so later runs start where earlier ones ended.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"

cmake --preset fuzz
cmake --build --preset fuzz

run() {
  local target="$1" max_len="$2"
  shift 2
  local corpus="build/fuzz/corpus/$target"
  mkdir -p "$corpus" build/fuzz/crashes
  echo "fuzz: $target for ${seconds} s"
  "build/fuzz/fuzz/$target" -max_total_time="$seconds" -timeout=10 -max_len="$max_len" \
    -print_final_stats=1 -artifact_prefix="build/fuzz/crashes/$target-" \
    "$corpus" "$@"
}

run fuzz_level_file 16384 assets/Levels
run fuzz_settings_store 8192 fuzz/seeds/settings
echo "fuzz ok"
