#!/usr/bin/env bash
# What the desktop game costs while the player looks at it: the real game (release build) under Xvfb on
# an idle Hard board and on the idle menu, beside `net` of Debian's sgt-puzzles measured in the same run.
# For each it prints the whole process's CPU share over ten seconds (every thread, the GL driver's too),
# its peak resident memory (VmHWM), the time from its start to its first window on screen, and for the
# game the frames it presented per second over the measured seconds (the game reports them at its end
# when TESSARINE_REPORT_PRESENTS is set). The Hard board is measured twice: as it comes (its background
# turns 2 degrees a second) and with the player's "Reduce motion" on (nothing turns; the clock's second
# changes). With --threads each line is followed by the process's threads, by name: the CPU share of
# each and how many times a second it woke (voluntary context switches).
#
#   bench/desktop-idle.sh [--runs N] [--seconds S] [--threads] [GAME]
#
# GAME defaults to build/release/apps/tessarine/tessarine (built when missing). The environment passes
# through, so LP_NUM_THREADS, LIBGL_ALWAYS_SOFTWARE or SDL_RENDER_DRIVER can be tried by setting them.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
runs=1
seconds=10
game=""
threads=0
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    --threads) threads=1; shift ;;
    -h|--help) sed -n '2,12p' "$0"; exit 0 ;;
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
# One line per thread: its name, CPU ticks and voluntary context switches (the name, in parentheses in
# the stat line, may hold spaces).
thread_sample() {
  local task
  for task in /proc/"$1"/task/*; do
    local stat name ticks wakes
    stat=$(cat "$task/stat" 2>/dev/null) || continue
    name=${stat#*(}
    name=${name%)*}
    ticks=$(echo "${stat##*) }" | awk '{ print $12 + $13 }')
    wakes=$(awk '/^voluntary_ctxt_switches:/ { print $2 }' "$task/status" 2>/dev/null) || continue
    echo "${task##*/} ${name// /_} $ticks $wakes"
  done
}
# The threads' shares and wakes per second between two samples, summed by name.
thread_report() {
  awk -v ticks="$ticks" -v seconds="$seconds" '
    FNR == NR { ticks0[$1] = $3; wakes0[$1] = $4; next }
    { cpu[$2] += $3 - ticks0[$1]; wake[$2] += $4 - wakes0[$1]; count[$2]++ }
    END {
      for (name in cpu)
        printf "    %-24s %8.1f %% %8.1f wakes/s  (%d)\n", name, cpu[name] * 100 / ticks / seconds, wake[name] / seconds, count[name]
    }' "$1" "$2" | sort -k2 -n -r
}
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
  [ "$threads" -eq 1 ] && thread_sample "$subject_pid" >"$work/threads-before.txt"
  before=$(cpu_ticks "$subject_pid")
  sleep "$seconds"
  after=$(cpu_ticks "$subject_pid")
  [ "$threads" -eq 1 ] && thread_sample "$subject_pid" >"$work/threads-after.txt"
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
  if [ "$threads" -eq 1 ]; then thread_report "$work/threads-before.txt" "$work/threads-after.txt"; fi
  return 0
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
