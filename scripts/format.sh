#!/usr/bin/env bash
# Lays out the C++ sources of the tree as .clang-format says, in place; with --check, changes nothing and
# lists the files whose layout differs (status 1 when there is one). The sources are the .h and .cpp
# files git knows under src/, apps/, tests/, bench/, tools/ and fuzz/. Files given after the options are
# formatted (or checked) instead of the whole tree.
#
#   bash scripts/format.sh              # format the tree
#   bash scripts/format.sh --check      # only say which files would change
#   bash scripts/format.sh src/board/Tile.cpp
#
# The layout depends on clang-format's version, so one version is used everywhere: Debian's
# clang-format-16 (scripts/setup.sh installs it). CLANG_FORMAT names another binary.
set -euo pipefail
cd "$(dirname "$0")/.."

check=false
files=()
for argument in "$@"; do
  case "$argument" in
    --check) check=true ;;
    -h|--help) sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "format.sh: unknown option '$argument' (--check, --help)" >&2; exit 2 ;;
    *) files+=("$argument") ;;
  esac
done

formatter=${CLANG_FORMAT:-clang-format-16}
if ! command -v "$formatter" >/dev/null; then
  echo "format.sh: $formatter is missing (bash scripts/setup.sh installs it)" >&2
  exit 2
fi

if [ ${#files[@]} -eq 0 ]; then
  mapfile -t files < <(git ls-files -- 'src/*.h' 'src/*.cpp' 'apps/*.h' 'apps/*.cpp' 'tests/*.h' 'tests/*.cpp' \
    'bench/*.h' 'bench/*.cpp' 'tools/*.h' 'tools/*.cpp' 'fuzz/*.h' 'fuzz/*.cpp')
fi
if [ ${#files[@]} -eq 0 ]; then
  echo "format.sh: no sources to format" >&2
  exit 2
fi
for file in "${files[@]}"; do
  if [ ! -f "$file" ]; then
    echo "format.sh: '$file' is not a file" >&2
    exit 2
  fi
done

if ! $check; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 50 "$formatter" --style=file -i
  echo "format.sh: ${#files[@]} files laid out"
  exit 0
fi

# Each file that would change is named with the number of its lines that would change (four at a time).
count_changes() {
  for file in "$@"; do
    lines=$("$formatter" --style=file --assume-filename="$file" < "$file" | diff "$file" - | grep -c '^<' || true)
    if [ "$lines" -gt 0 ]; then echo "$file: $lines lines"; fi
  done
}
export -f count_changes
export formatter
report=$(printf '%s\0' "${files[@]}" | xargs -0 -n 25 -P 4 bash -c 'count_changes "$@"' count_changes | sort)
if [ -n "$report" ]; then
  echo "$report"
  differing=$(echo "$report" | wc -l)
  changed_lines=$(echo "$report" | awk '{ sum += $(NF - 1) } END { print sum }')
  echo "format.sh: $differing of ${#files[@]} files differ from the layout ($changed_lines lines would change); bash scripts/format.sh lays them out"
  exit 1
fi
echo "format.sh: all ${#files[@]} files follow the layout"
