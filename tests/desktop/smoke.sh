#!/usr/bin/env bash
# The real game in a real window (under Xvfb): it opens an Easy board, takes a scripted tap, quits
# cleanly, and leaves its save files and preferences in the data folder.
set -euo pipefail
game="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/script.txt" <<'SCRIPT'
# the entry tile of Easy level 1 is the middle of the top row: (270, 218) in a 540 x 960 window
1.0 tap 270 218
2.0 screenshot SHOT
2.5 quit
SCRIPT
sed -i "s|SHOT|$work/board.png|" "$work/script.txt"

export SDL_AUDIODRIVER=dummy
xvfb-run -a -s "-screen 0 600x1000x24" \
  "$game" --difficulty easy --input-script "$work/script.txt" --data-dir "$work/data" --cache-dir "$work/cache" \
  > "$work/out.txt" 2>&1 || { cat "$work/out.txt"; echo "smoke: the game did not exit cleanly"; exit 1; }

for file in easy.dat preferences.json; do
  [ -s "$work/data/$file" ] || { cat "$work/out.txt"; echo "smoke: $file was not written"; exit 1; }
done
[ -s "$work/board.png" ] || { cat "$work/out.txt"; echo "smoke: no screenshot"; exit 1; }
if [ -n "${TESSARINE_KEEP_SCREENSHOT:-}" ]; then cp "$work/board.png" "$TESSARINE_KEEP_SCREENSHOT"; fi
echo "smoke: the game ran, took a tap, and saved"
