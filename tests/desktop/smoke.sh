#!/usr/bin/env bash
# The real game in a real window (under Xvfb): it opens an Easy board, takes a scripted tap, then a
# right click and a key press through real X input (xdotool), quits cleanly, and leaves its save files
# and preferences in the data folder, with the board as those inputs left it.
set -euo pipefail
game="$1"
tool="${2:-}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Easy level 1 in a 540 x 960 window: the entry tile, the middle of the top row, is at (270, 218); the
# bottom-left tile at (139, 742).
cat > "$work/script.txt" <<'SCRIPT'
0.8 tap 270 218
4.0 screenshot SHOT
4.5 quit
SCRIPT
sed -i "s|SHOT|$work/board.png|" "$work/script.txt"

# Inside the virtual display: the game starts; once its window shows, a right click turns the
# bottom-left tile the other way and U takes that turn back (the count returns to what it was).
cat > "$work/session.sh" <<'SESSION'
set -euo pipefail
"$@" &
game=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Tessarine$' | head -n 1)
xdotool windowfocus --sync "$window" || true
sleep 1.5
xdotool mousemove --window "$window" 139 742
sleep 0.2
xdotool click 3
sleep 0.3
xdotool key u
wait "$game"
SESSION

export SDL_AUDIODRIVER=dummy
xvfb-run -a -s "-screen 0 600x1000x24" bash "$work/session.sh" \
  "$game" --difficulty easy --input-script "$work/script.txt" --data-dir "$work/data" --cache-dir "$work/cache" \
  > "$work/out.txt" 2>&1 || { cat "$work/out.txt"; echo "smoke: the game did not exit cleanly"; exit 1; }

for file in easy.dat preferences.json; do
  [ -s "$work/data/$file" ] || { cat "$work/out.txt"; echo "smoke: $file was not written"; exit 1; }
done
[ -s "$work/board.png" ] || { cat "$work/out.txt"; echo "smoke: no screenshot"; exit 1; }
if [ -n "${TESSARINE_KEEP_SCREENSHOT:-}" ]; then cp "$work/board.png" "$TESSARINE_KEEP_SCREENSHOT"; fi

if [ -n "$tool" ]; then
  # Level 1 starts at [[2,3,3,2,1],[1,1,3,3,1],[2,3,1,3,0]]: the tap turned the entry tile [1, 4] once;
  # the right click added three quarter turns to [0, 0] and the undo took them back exactly, with the
  # moves back at 1.
  saved=$("$tool" save show "$work/data/easy.dat")
  case "$saved" in
    *'"values":[[2,3,3,2,1],[1,1,3,3,2],[2,3,1,3,0]]'*'"moves":1,'*) ;;
    *) cat "$work/out.txt"; echo "smoke: the board was not left as the tap, the right click and the key make it: $saved"; exit 1 ;;
  esac
fi
echo "smoke: the game ran, took a tap, a right click and a key, and saved"
