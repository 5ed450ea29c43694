#!/usr/bin/env bash
# What the desktop game costs while the player looks at it: the real game (release build) under Xvfb on
# an idle Hard board and on the idle menu, beside `net` of Debian's sgt-puzzles measured in the same run.
# For each it prints the whole process's CPU share over ten seconds (every thread, the GL driver's too),
# its peak resident memory (VmHWM), the time from its start to its first window on screen, and for the
# game the frames it presented per second over the measured seconds (the game reports them at its end
# when TESSARINE_REPORT_PRESENTS is set). The Hard board is measured twice: as it comes (its background
# turns 2 degrees a second) and with the player's "Reduce motion" on (nothing turns; the clock's second
# changes).
#
#   bench/desktop-idle.sh [--runs N] [--seconds S] [GAME]
#
# GAME defaults to build/release/apps/tessarine/tessarine (built when missing). The environment passes
# through, so LP_NUM_THREADS, LIBGL_ALWAYS_SOFTWARE or SDL_RENDER_DRIVER can be tried by setting them.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
runs=1
seconds=10
game=""
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    -h|--help) sed -n '2,10p' "$0"; exit 0 ;;
    *) game="$1"; shift ;;
  esac
done

if [ -z "$game" ]; then
  game="$root/build/release/apps/tessarine/tessarine"
  if [ ! -x "$game" ]; then
    (cd "$root" && cmake --preset release >/dev/null && cmake --build --preset release -j 8 --target tessarine)
  fi
fi
net=/usr/games/sgt-net
install_missing() {
  local packages=()
  [ -x "$net" ] || packages+=(sgt-puzzles)
  command -v Xvfb >/dev/null || packages+=(xvfb)
  command -v xdotool >/dev/null || packages+=(xdotool)
  [ ${#packages[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get install -y "${packages[@]}"
}
install_missing

# shellcheck source=bench/virtual-display.sh
source "$root/bench/virtual-display.sh"

ticks=$(getconf CLK_TCK)
now() { date +%s.%N; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
peak_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }

# measure NAME SETTLE COMMAND...: starts the command, waits for its first visible window, lets it settle
# for SETTLE seconds (the splash, the first level), then counts its CPU time over the measured seconds.
measure() {
  local name="$1" settle="$2"
  shift 2
  local start window_at first
  start=$(now)
  "$@" >"$work/out.txt" 2>&1 &
  subject_pid=$!
  window_at=""
  local deadline
  deadline=$(echo "$start + 20" | bc -l)
  while (( $(echo "$(now) < $deadline" | bc -l) )); do
    if xdotool search --onlyvisible --pid "$subject_pid" >/dev/null 2>&1; then window_at=$(now); break; fi
    kill -0 "$subject_pid" 2>/dev/null || break
    sleep 0.01
  done
  if [ -z "$window_at" ]; then
    echo "$name: no window appeared" >&2
    cat "$work/out.txt" >&2
    return 1
  fi
  first=$(echo "($window_at - $start) * 1000" | bc -l)
  sleep "$settle"
  local before after
  before=$(cpu_ticks "$subject_pid")
  sleep "$seconds"
  after=$(cpu_ticks "$subject_pid")
  local peak
  peak=$(peak_kb "$subject_pid")
  kill "$subject_pid" 2>/dev/null || true
  wait "$subject_pid" 2>/dev/null || true
  subject_pid=""
  local presents
  presents=$(sed -n 's/.*Frames presented in the last [0-9.]* s: \([0-9]*\).*/\1/p' "$work/out.txt" | tail -1)
  [ -n "$presents" ] && presents=$(printf '%.1f' "$(echo "$presents / $seconds" | bc -l)") || presents="-"
  printf '%-28s %8.1f %% %8.1f MB %9.0f ms %10s\n' "$name" "$(echo "($after - $before) * 100 / $ticks / $seconds" | bc -l)" \
    "$(echo "$peak / 1024" | bc -l)" "$first" "$presents"
}

# The game counts its presents over the last measured seconds (a hair less, so that its quit is not in them).
export TESSARINE_REPORT_PRESENTS
TESSARINE_REPORT_PRESENTS=$(echo "$seconds - 0.05" | bc -l)
mkdir -p "$work/still-data"
printf '{"reduce motion": true}\n' > "$work/still-data/settings.json"

printf '%-28s %10s %11s %12s %10s\n' "idle for ${seconds} s" "CPU share" "peak RSS" "first window" "presents/s"
for run in $(seq "$runs"); do
  [ "$runs" -gt 1 ] && echo "run $run"
  measure "tessarine hard board" 3 "$game" --difficulty hard --window 540x960 --data-dir "$work/hard-data" --cache-dir "$work/hard-cache"
  measure "tessarine hard, reduce motion" 3 "$game" --difficulty hard --window 540x960 --data-dir "$work/still-data" --cache-dir "$work/still-cache"
  measure "tessarine menu" 4 "$game" --window 540x960 --data-dir "$work/menu-data" --cache-dir "$work/menu-cache"
  measure "sgt-net" 2 "$net"
done
