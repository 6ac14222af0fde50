#!/usr/bin/env bash
# Sets up a fresh machine, builds everything (benchmarks too) in the release build, the
# one players get and the one whose campaign tests play every level's plans, and runs
# every test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset release
cmake --build --preset release
ctest --preset release -j "$(nproc)"
