#!/bin/sh
# Runs a command on a private X server under a window manager, which frames windows as a user's
# desktop does (offscreen windows have no frames).
set -eu
exec xvfb-run -a -s "-screen 0 1280x800x24" sh -c '
  openbox >/dev/null 2>&1 &
  manager=$!
  tries=0
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
    tries=$((tries + 1))
    if [ "$tries" -gt 200 ]; then echo "the window manager did not start" >&2; exit 1; fi
    sleep 0.05
  done
  status=0
  "$@" || status=$?
  kill "$manager" 2>/dev/null || true
  exit "$status"
' with-window-manager "$@"
