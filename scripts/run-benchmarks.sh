#!/usr/bin/env bash
# Runs every benchmark executable in the given folder; each prints its own ratios.
set -uo pipefail
export QT_QPA_PLATFORM=offscreen
for b in "$1"/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" || echo "(benchmark $(basename "$b") exited with $?)"
done
