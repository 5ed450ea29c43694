#!/usr/bin/env bash
# Sets up, builds and runs every test: the debug build, then the sanitizer build, then the web build in
# Chromium, Firefox ESR and WebKit; and builds the optimised game and benchmarks that `scripts/play.sh`
# and bench/ use, whose warnings (errors here) only the optimiser finds.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
jobs=$(nproc)

echo "== layout: the C++ tree as .clang-format lays it out"
bash scripts/format.sh --check

for preset in debug asan; do
  echo "== $preset: configure and build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset: tests"
  ctest --preset "$preset" -j "$jobs"
done

echo "== release: configure and build"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"

echo "== web: configure and build"
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
echo "== web: tests in Chromium, Firefox ESR and WebKit"
bash scripts/web-tests.sh
