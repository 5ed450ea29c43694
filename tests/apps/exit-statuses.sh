#!/usr/bin/env bash
# The exit statuses the manual pages promise, for lines that never open a window: 0 for --help and
# --version alone, 2 for a wrong command line wherever the mistake stands, 1 for a data folder that
# cannot be one (a file, /dev/null), said in one line before any window.
set -uo pipefail
game="$1"
tool="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: > "$work/a-file"
failed=0
expect() {
  local status="$1"; shift
  local actual=0
  "$@" > "$work/out" 2> "$work/err" < /dev/null || actual=$?
  if [ "$actual" -ne "$status" ]; then
    echo "exit-statuses: '$*' exited $actual, not $status"; cat "$work/err"; failed=1
  fi
}
expect 0 "$tool" --version
expect 0 "$tool" --help
expect 2 "$tool" --version junk
expect 2 "$tool" --help junk
expect 2 "$tool"
expect 0 "$game" --version
expect 0 "$game" --help
expect 2 "$game" --version --bench-frames 5abc
expect 2 "$game" --bench-frames 5abc --version
expect 2 "$game" --help junk
for folder in "$work/a-file" /dev/null; do
  expect 1 "$game" --data-dir "$folder" --cache-dir "$work/cache" --bench-frames 1
  if [ "$(wc -l < "$work/err")" -ne 1 ] || ! grep -q "'$folder' is not a folder" "$work/err"; then
    echo "exit-statuses: --data-dir $folder was not refused in one line:"; cat "$work/err"; failed=1
  fi
done
exit "$failed"
