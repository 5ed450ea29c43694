#!/usr/bin/env bash
# Two real games on one data folder, each in its own window: B plays Medium while A solves Easy level 1.
# B quits last; A's solved Easy board must still be on disk (B never played Easy, so it must not write
# it), and B's Medium turn too.
set -euo pipefail
game="$1"
tool="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$work/data"

# Easy level 1 in a 540 x 960 window: column c, row r of the 3 x 5 board is at (139 + 131 c, 742 - 131 r).
"$tool" level easy 1 | python3 -c '
import json, sys
level = json.load(sys.stdin)
t = 0.8
for tile in level["tiles"]:
    for _ in range(tile["solutionTaps"]):
        x, y = 139 + 131 * tile["column"], 742 - 131 * tile["row"]
        print(f"{t:.2f} tap {x} {y}")
        t += 0.15
print(f"{t + 1.0:.2f} quit")
' > "$work/solve.txt"
printf '0.5 quit\n' > "$work/seed.txt"
printf '0.8 tap 270 480\n8.0 quit\n' > "$work/medium.txt"

cat > "$work/session.sh" <<'SESSION'
set -euo pipefail
game="$1"; work="$2"; data="$3"
run() { "$game" --input-script "$work/$1.txt" --data-dir "$data" --cache-dir "$work/cache-$1" "${@:2}"; }
run seed --difficulty easy > "$work/seed.out" 2>&1   # Easy level 1, as it starts, is on disk
run medium --difficulty medium > "$work/medium.out" 2>&1 &
medium=$!
sleep 1.5
run solve --difficulty easy > "$work/solve.out" 2>&1
wait "$medium"
SESSION

export SDL_AUDIODRIVER=dummy
xvfb-run -a -s "-screen 0 600x1000x24" bash "$work/session.sh" "$game" "$work" "$data" ||
  { cat "$work"/*.out; echo "two-games: a game did not exit cleanly"; exit 1; }

easy=$("$tool" save show "$data/easy.dat")
case "$easy" in
  *'"level":1,'*'"moves":0,'*) cat "$work"/*.out; echo "two-games: the Medium game undid the solved Easy level: $easy"; exit 1 ;;
  *'"level":1,'*'"moves":'*) ;;
  *) echo "two-games: easy.dat holds no level 1: $easy"; exit 1 ;;
esac
medium=$("$tool" save show "$data/medium.dat")
case "$medium" in
  *'"moves":1,'*) ;;
  *) cat "$work"/*.out; echo "two-games: the Medium game's turn was not saved: $medium"; exit 1 ;;
esac
echo "two-games: each game kept what the other saved"
