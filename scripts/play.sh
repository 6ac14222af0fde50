#!/usr/bin/env bash
# Sets up a fresh machine, builds the game and opens its window. Options go
# to the game (--window WxH, --fullscreen, --data-dir DIR, --levels DIR).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset release
cmake --build --preset release --target quarterturn
exec ./build/release/src/quarterturn "$@"
