#!/usr/bin/env bash
# Starts the simulator with samples/ as its working folder, so that with no settings file
# the sample routes are found by their bare file names. Without a display it runs under Xvfb.
set -euo pipefail
exe=$(realpath "$1")
cd "$(dirname "$0")/../samples"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting under Xvfb (nothing will be visible)." >&2
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$exe"
fi
exec "$exe"
