#!/usr/bin/env bash
# Sets up, builds and starts the game. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
if [ "${1:-}" = "--web" ]; then
  # The browser build, served from this machine: open the address in a browser.
  cmake --preset web >/dev/null
  cmake --build --preset web -j "$(nproc)"
  port="${TESSARINE_WEB_PORT:-8080}"
  bind="${TESSARINE_WEB_BIND:-127.0.0.1}"
  echo "Tessarine is served on http://$bind:$port/ (Ctrl+C stops it)"
  exec python3 -m http.server "$port" --bind "$bind" --directory build/web/site
fi
cmake --preset release >/dev/null
# Only the game and what it needs: the tests and benchmarks are built by scripts/test.sh or by hand.
cmake --build --preset release --target tessarine -j "$(nproc)"
exec ./build/release/apps/tessarine/tessarine "$@"
