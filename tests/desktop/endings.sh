#!/usr/bin/env bash
# Every way the desktop ends the game saves first and exits cleanly (status 0): SIGHUP (a closed
# terminal), SIGQUIT, SIGTERM, Ctrl+Q, and the window destroyed from outside (xdotool windowclose),
# which Xlib would otherwise end with a BadWindow error, unsaved. SIGPIPE and SIGUSR1 do not end it.
# Each case taps the entry tile once, so only the final save writes easy.dat.
set -euo pipefail
game="$1"
pages="${2:-webkit}"  # where the about page shows: in WebKitGTK over the window, or in the browser
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat > "$work/session.sh" <<'SESSION'
set -uo pipefail
game="$1"; work="$2"; pages="$3"
failed=0
run_case() {
  local name="$1" ending="$2" survives="${3:-}"
  local data="$work/$name"
  # The scripted quit at 6 s is there only for the cases the game must survive.
  printf '0.8 tap 270 218\n6.0 quit\n' > "$work/$name.script"
  "$game" --difficulty easy --input-script "$work/$name.script" --data-dir "$data" --cache-dir "$work/cache" > "$work/$name.out" 2>&1 &
  local pid=$!
  local window
  window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" --name '^Tessarine$' | head -n 1)
  sleep 1.5
  case "$ending" in
    key) xdotool windowfocus --sync "$window" >/dev/null 2>&1 || true; xdotool key --window "$window" ctrl+q ;;
    windowclose) xdotool windowclose "$window" ;;
    *) kill -s "$ending" "$pid" ;;
  esac
  if [ -n "$survives" ]; then
    sleep 0.5
    kill -0 "$pid" 2>/dev/null || { echo "endings: $name ended the game"; failed=1; }
  else
    # It ends within two seconds, long before the scripted quit.
    for _ in $(seq 20); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then echo "endings: $name did not end the game"; failed=1; fi
  fi
  local status=0
  wait "$pid" || status=$?
  if [ "$status" -ne 0 ]; then echo "endings: $name: exit status $status"; cat "$work/$name.out"; failed=1; fi
  if [ ! -s "$data/easy.dat" ]; then echo "endings: $name: the game ended without its final save"; cat "$work/$name.out"; failed=1; fi
}
run_case hangup HUP
run_case quitsignal QUIT
run_case terminate TERM
run_case ctrlq key
run_case windowclose windowclose
# Once the about page has started GTK (with an X error handler of its own), a window destroyed from
# outside still ends the game cleanly instead of leaving it running with no window.
if [ "$pages" = webkit ]; then
  printf '3.0 tap 270 778\n3.6 tap 270 500\n30 quit\n' > "$work/about.script"
  "$game" --input-script "$work/about.script" --data-dir "$work/about" --cache-dir "$work/cache" > "$work/about.out" 2>&1 &
  pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" --name '^Tessarine$' | head -n 1)
  for _ in $(seq 100); do grep -q "CallOnLoaded" "$work/about.out" && break; sleep 0.1; done
  grep -q "CallOnLoaded" "$work/about.out" || { echo "endings: the about page never loaded"; cat "$work/about.out"; failed=1; }
  xdotool windowclose "$window"
  for _ in $(seq 30); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then echo "endings: a window closed over the about page left the game running"; kill "$pid"; failed=1; fi
  status=0
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || { echo "endings: windowclose over the about page: exit status $status"; cat "$work/about.out"; failed=1; }
fi

run_case brokenpipe PIPE survives
run_case user1 USR1 survives
exit "$failed"
SESSION

export SDL_AUDIODRIVER=dummy
xvfb-run -a -s "-screen 0 600x1000x24" bash "$work/session.sh" "$game" "$work" "$pages"
echo "endings: every way of ending saved and exited cleanly"
