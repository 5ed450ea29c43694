#!/usr/bin/env bash
# Installs every Debian 12 package that building, running and testing Tessarine needs.
# Idempotent: packages that are already installed are left alone, and apt-get runs only when one is missing.
set -euo pipefail

packages=(
  # toolchain and build
  build-essential cmake ninja-build pkg-config clang
  # libraries
  nlohmann-json3-dev libssl-dev libpng-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libx11-dev
  fontconfig fonts-dejavu-core
  # the embedded web view of the information pages (optional: without it pages open in the browser)
  libwebkit2gtk-4.1-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # the code's layout (scripts/format.sh; one version, as each lays code out a little differently)
  clang-format-16
  # looking at the game without a screen
  xvfb xauth imagemagick
  # installing: the icons rendered from the logo, and checking the desktop entry and the metainfo
  librsvg2-bin desktop-file-utils appstream
  # real X input for the desktop smoke test
  xdotool
  # the peer the idle benchmark measures beside the game (bench/desktop-idle.sh: /usr/games/sgt-net)
  sgt-puzzles
  # the web build: the WebAssembly toolchain, the browser of its tests (the icons come from librsvg2-bin
  # above; Node.js and its npm come with the machine image; Debian's npm package conflicts with them)
  emscripten chromium python3
  # the web fonts cut down to the game's letters, as WOFF2 (Brotli); the sounds as Opus and MP3
  fonttools python3-brotli opus-tools lame
  # the home-screen icons in a palette of their own colours; the page's modules bundled into one
  pngquant esbuild
  # the browser suite's other engines: Firefox ESR, and WebKitGTK's WebDriver with its MiniBrowser under
  # Xvfb (above), with the GStreamer plugins that decode the sounds there
  firefox-esr webkit2gtk-driver gstreamer1.0-plugins-base gstreamer1.0-plugins-good
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all ${#packages[@]} packages are installed"
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
