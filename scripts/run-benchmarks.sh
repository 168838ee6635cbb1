#!/usr/bin/env bash
# Runs every benchmark executable in the given folder and prints their figures as one table:
# what was measured, the figure, what it is held against, and the ratio. A benchmark's other
# lines (why it measured nothing, say) are printed as they come. Benchmarks never fail.
set -uo pipefail
folder=$1
export QT_QPA_PLATFORM=offscreen
rows=$(mktemp)
trap 'rm -f "$rows"' EXIT

run() {
  local bench=$1
  # The start-up benchmark starts real windows, so it needs a display: a private Xvfb when
  # there is none.
  if [ "$(basename "$bench")" = bench_startup ] && [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1280x800x24" "$bench"
  else
    "$bench"
  fi
}

for bench in "$folder"/bench_*; do
  [ -f "$bench" ] && [ -x "$bench" ] || continue
  echo "running $(basename "$bench") ..." >&2
  run "$bench" 2>/dev/null | while IFS= read -r line; do
    case "$line" in
      @row$'\t'*) printf '%s\t%s\n' "$(basename "$bench")" "${line#@row$'\t'}" >>"$rows" ;;
      *) printf '%s: %s\n' "$(basename "$bench")" "$line" ;;
    esac
  done
done

echo
{
  printf 'benchmark\tfigure\tmeasured\treference\tratio\n'
  cat "$rows"
} | column -t -s $'\t'
