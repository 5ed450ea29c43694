#!/usr/bin/env bash
# Installs the build into a temporary prefix, as a player or a distribution would, and checks what a
# Linux desktop needs: a valid desktop entry and AppStream metainfo, the icon at every size of the
# hicolor theme, a manual page for each program; and that the installed game finds its assets.
set -euo pipefail
build="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
fail() { echo "install: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" > "$work/install.txt" || { cat "$work/install.txt"; fail "cmake --install failed"; }

app=com.tessarine.game
share="$prefix/share"
for program in tessarine tessarine-tool; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is missing"
  version=$("$prefix/bin/$program" --version)
  [[ "$version" =~ ^$program\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "$program --version printed '$version'"
done

desktop-file-validate "$share/applications/$app.desktop" || fail "the desktop entry is not valid"
grep -qx 'Categories=Game;LogicGame;' "$share/applications/$app.desktop" || fail "the desktop entry is not in Game;LogicGame;"
grep -qx "Icon=$app" "$share/applications/$app.desktop" || fail "the desktop entry does not name the icon"
appstreamcli validate --no-net "$share/metainfo/$app.metainfo.xml" || fail "the AppStream metainfo is not valid"

for size in 16 22 24 32 48 64 128 256 512; do
  icon="$share/icons/hicolor/${size}x${size}/apps/$app.png"
  [ -s "$icon" ] || fail "no ${size}x${size} icon"
  measured=$(identify -format '%wx%h' "$icon")
  [ "$measured" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $measured"
done
[ -s "$share/icons/hicolor/scalable/apps/$app.svg" ] || fail "no scalable icon"

for page in tessarine tessarine-tool; do
  manual="$share/man/man6/$page.6"
  [ -s "$manual" ] || fail "no manual page for $page"
  grep -q '^\.TH ' "$manual" || fail "$page.6 has no title line"
  if command -v groff > /dev/null; then
    warnings=$(LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z "$manual" 2>&1)
    [ -z "$warnings" ] || fail "$page.6: $warnings"
  fi
done

[ -s "$share/games/tessarine/assets/sprites/branding/logo.svg" ] || fail "the assets are not installed"
# The installed game finds its assets from its own place, and an empty assets folder stops it at once.
mkdir "$work/empty"
if "$prefix/bin/tessarine" --assets-dir "$work/empty" > "$work/empty.txt" 2>&1; then fail "the game started without assets"; fi
grep -q "no assets in '$work/empty'" "$work/empty.txt" || { cat "$work/empty.txt"; fail "no clear line about the missing assets"; }
echo "1.0 quit" > "$work/script.txt"
# SDL's own window-less driver: no X server is needed, and none is raced for with the other tests.
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  "$prefix/bin/tessarine" --input-script "$work/script.txt" --data-dir "$work/data" --cache-dir "$work/cache" > "$work/run.txt" 2>&1 ||
  { cat "$work/run.txt"; fail "the installed game did not run"; }
if grep -q "Missing picture\|no window icon" "$work/run.txt"; then cat "$work/run.txt"; fail "the installed game misses pictures"; fi
echo "install: the installed game, its desktop entry, metainfo, icons and manual pages are in place"
