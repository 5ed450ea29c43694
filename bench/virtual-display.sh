# Sourced by the desktop benchmarks: a work folder and a virtual display of their own for the whole run
# (Xvfb picks a free number itself), and a subject process (subject_pid), all ended when the script ends.
work=$(mktemp -d)
xvfb_pid=""
subject_pid=""
end_run() {
  [ -n "$subject_pid" ] && kill "$subject_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap end_run EXIT
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 600x1000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")" SDL_AUDIODRIVER=dummy NO_AT_BRIDGE=1
