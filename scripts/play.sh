#!/usr/bin/env bash
# Sets up a fresh machine, builds the game and plays it. Until the desktop
# window exists this runs the game headless: it prints the start-up log and a
# snapshot of the game's state after one second of play.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset release
cmake --build --preset release --target quarterturn
printf 'frames 30\ndump\n' | ./build/release/src/quarterturn --headless --script - "$@"
