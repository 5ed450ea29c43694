#!/usr/bin/env bash
# Sets up, builds and starts the game. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset release >/dev/null
# Only the game and what it needs: the tests and benchmarks are built by scripts/test.sh or by hand.
cmake --build --preset release --target tessarine -j "$(nproc)"
exec ./build/release/apps/tessarine/tessarine "$@"
