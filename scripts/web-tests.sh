#!/usr/bin/env bash
# Runs the browser suite of the web build (build it first with the web preset): installs the pinned
# test packages from the npm registry (no browser download; Debian's Chromium is used), then drives
# the site in headless Chromium on a phone profile. Needs the native debug build's tessarine-tool.
set -euo pipefail
cd "$(dirname "$0")/../tests/web"

PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
node --test --test-concurrency=1 suite/
