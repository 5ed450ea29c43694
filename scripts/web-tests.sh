#!/usr/bin/env bash
# Runs the browser suite of the web build (build it first with the web preset): installs the pinned
# test packages from the npm registry (no browser download; Debian's browsers are used), then drives
# the site on a phone profile: everything in headless Chromium, and the core journeys in Firefox ESR
# (headless) and WebKit (WebKitGTK's MiniBrowser, in an X display of Xvfb's when there is none).
# Needs the native debug build's tessarine-tool. TESSARINE_ENGINES=chromium,firefox,webkit picks the
# engines of the journeys.
set -euo pipefail
cd "$(dirname "$0")/../tests/web"

PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
display=()
if [ -z "${DISPLAY:-}" ]; then display=(xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24"); fi
"${display[@]}" node --test --test-concurrency=1 suite/
