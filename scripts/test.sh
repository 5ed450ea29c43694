#!/usr/bin/env bash
# Sets up, builds and runs every test: the debug build, then the sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
jobs=$(nproc)

for preset in debug asan; do
  echo "== $preset: configure and build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset: tests"
  ctest --preset "$preset" -j "$jobs"
done

echo "== web: configure and build"
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
echo "== web: tests in Chromium"
bash scripts/web-tests.sh
