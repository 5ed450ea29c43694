#!/usr/bin/env bash
# How soon the about page shows when it is first opened: the real game (release build) under Xvfb opens
# the menu, "More", then "About" by real clicks, and the screen is photographed at set times after the
# click. For each photograph the script prints how much of the page's part of the window already shows
# what it shows at the end and how much of it is plain black (an unpainted web view), and the game's peak
# resident memory before and after.
#
#   bench/about-first-paint.sh [GAME]     (ABOUT_SHOTS=FOLDER keeps the photographs)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
game="${1:-$root/build/release/apps/tessarine/tessarine}"
[ -x "$game" ] || (cd "$root" && cmake --preset release >/dev/null && cmake --build --preset release -j 8 --target tessarine)
for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "about-first-paint: needs $tool (xvfb, xdotool, imagemagick)" >&2; exit 1; }
done

# shellcheck source=bench/virtual-display.sh
source "$root/bench/virtual-display.sh"

"$game" --window 540x960 --data-dir "$work/data" --cache-dir "$work/cache" >"$work/out.txt" 2>&1 &
subject_pid=$!
window=""
for _ in $(seq 500); do
  window=$(xdotool search --onlyvisible --pid "$subject_pid" 2>/dev/null | head -n1) && [ -n "$window" ] && break
  sleep 0.02
done
[ -n "$window" ] || { cat "$work/out.txt"; echo "about-first-paint: no window" >&2; exit 1; }
sleep 4  # the splash, then the menu
eval "$(xdotool getwindowgeometry --shell "$window")"
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
peak() { awk '/^VmHWM:/ { printf "%.1f MB", $2 / 1024 }' "/proc/$subject_pid/status"; }
echo "peak memory on the menu: $(peak)"
click 270 778  # More
sleep 1
click 270 567  # About
clicked=$(date +%s.%N)
# Each photograph is taken by a process of its own, so that a slow one does not delay the next.
times="0.1 0.2 0.25 0.3 0.35 0.4 0.5 1.0 2.0 3.0"
for at in $times; do
  (
    wait_for=$(echo "$clicked + $at - $(date +%s.%N)" | bc -l)
    (( $(echo "$wait_for > 0" | bc -l) )) && sleep "$wait_for"
    echo "$(date +%s.%N) - $clicked" | bc -l >"$work/taken-$at"
    import -window root "$work/shot-$at.png"
  ) &
done
wait $(jobs -p | grep -v "^$subject_pid$" | grep -v "^$xvfb_pid$") 2>/dev/null || true
sleep 0.5
[ -n "${ABOUT_SHOTS:-}" ] && cp "$work"/shot-*.png "$ABOUT_SHOTS"/
# The page takes the window from its top down to the about window's frame: its upper half is page.
crop() { convert "$work/shot-$1.png" -crop "540x450+$X+$Y" +repage "$work/page-$1.png"; }
crop 3.0
for at in $times; do
  crop "$at"
  black=$(convert "$work/page-$at.png" -fill white +opaque black -format "%[fx:100*(1-mean)]" info:)
  differing=$(compare -metric AE -fuzz 3% "$work/page-$at.png" "$work/page-3.0.png" null: 2>&1 || true)
  printf 'about page %4s s after the click (taken at %.2f s): %5.1f %% as at the end, %5.1f %% plain black\n' "$at" \
    "$(cat "$work/taken-$at")" "$(echo "100 - $differing * 100 / (540 * 450)" | bc -l)" "$black"
done
echo "peak memory after the about page: $(peak)"
grep -o "The web view started in [0-9]* ms" "$work/out.txt" || true
