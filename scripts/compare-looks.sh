#!/usr/bin/env bash
# Compares what a user sees and keeps between a base commit and the working tree, for changes
# that must not show (a move of files, a new structure behind the same windows): the captures of
# tests/app/LookCapture.cpp (the board, the panel, every options page, the settings file the end
# writes), on a screen of ratio 1 and one of ratio 2, pixel for pixel and byte for byte.
#
#   compare-looks.sh [BASE] [JOBS]      BASE: a commit (default main), JOBS: build jobs (default 6)
#
# The base is built once in a worktree of its own under ${TMPDIR:-/tmp}/fareboard-looks/<commit>,
# its captures kept there for the next run; the working tree is built in build/default. Exits 1
# when anything differs, naming each file and, for a picture, how many pixels differ.
set -euo pipefail

base=${1:-main}
jobs=${2:-6}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
commit=$(git -C "$source_dir" rev-parse --verify "$base^{commit}")
looks_root=${TMPDIR:-/tmp}/fareboard-looks
base_tree=$looks_root/$commit

if ! git -C "$source_dir" cat-file -e "$commit:tests/app/LookCapture.cpp" 2>/dev/null; then
  echo "$base has no tests/app/LookCapture.cpp: compare against a commit that has it" >&2
  exit 2
fi

# Builds the capture of a source tree in a build folder and writes its sets under OUT.
capture() {
  local tree=$1 build=$2 out=$3
  if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$tree" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$build.log" 2>&1 ||
      { cat "$build.log" >&2; exit 1; }
  fi
  cmake --build "$build" --target look_capture -j "$jobs" >>"$build.log" 2>&1 ||
    { tail -40 "$build.log" >&2; exit 1; }
  local program
  program=$(find "$build/tests/app" -maxdepth 1 -name look_capture -type f)
  rm -rf "$out"
  for scale in 1 2; do
    mkdir -p "$out/scale$scale" "$out/config"
    QT_QPA_PLATFORM=offscreen QT_QPA_FONTDIR=/usr/share/fonts XDG_CONFIG_HOME="$out/config" \
      QT_SCALE_FACTOR=$scale FAREBOARD_LOOKS_OUT="$out/scale$scale" "$program" >"$out/scale$scale.log" 2>&1 ||
      { cat "$out/scale$scale.log" >&2; exit 1; }
  done
  rm -rf "$out/config"
}

mkdir -p "$looks_root"
if [ ! -d "$base_tree/looks" ]; then
  [ -d "$base_tree/src" ] || git -C "$source_dir" worktree add --detach "$base_tree/src" "$commit" >/dev/null
  capture "$base_tree/src" "$base_tree/build" "$base_tree/looks"
  git -C "$source_dir" worktree remove --force "$base_tree/src"
  rm -rf "$base_tree/build" "$base_tree/build.log"
fi
mkdir -p "$source_dir/build"
capture "$source_dir" "$source_dir/build/default" "$source_dir/build/looks"

differ=0
compared=0
while IFS= read -r file; do
  compared=$((compared + 1))
  before=$base_tree/looks/$file
  after=$source_dir/build/looks/$file
  if [ ! -f "$after" ]; then
    echo "missing now: $file"
    differ=1
  elif ! cmp -s "$before" "$after"; then
    differ=1
    case "$file" in
      *.png) echo "differs: $file ($(compare -metric AE "$before" "$after" null: 2>&1 || true) pixels)" ;;
      *) echo "differs: $file ($(cmp "$before" "$after" 2>&1 | head -1))" ;;
    esac
  fi
done < <(cd "$base_tree/looks" && find . -type f ! -name '*.log' | sed 's|^\./||' | sort)
extra=$(cd "$source_dir/build/looks" && find . -type f ! -name '*.log' | sed 's|^\./||' | sort |
  comm -13 <(cd "$base_tree/looks" && find . -type f ! -name '*.log' | sed 's|^\./||' | sort) -)
[ -n "$extra" ] && { echo "new now: $extra"; differ=1; }
if [ "$differ" -eq 0 ]; then
  echo "identical: $compared files against $base (${commit:0:10})"
fi
exit "$differ"
