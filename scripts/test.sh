#!/usr/bin/env bash
# Sets up a fresh machine, builds everything (benchmarks too) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset debug
cmake --build --preset debug
ctest --preset debug -j "$(nproc)"
