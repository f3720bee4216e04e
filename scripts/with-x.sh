#!/usr/bin/env bash
# with-x.sh command...: runs the command on a fresh Xvfb screen (1366x768, 24 bits)
# with the openbox window manager, so stay-on-top, task-bar hints and input shapes are
# handled as on a desktop. Uses the current display when YX_USE_DISPLAY=1.
set -euo pipefail
if [ "${YX_USE_DISPLAY:-0}" = 1 ] && [ -n "${DISPLAY:-}" ]; then
  exec "$@"
fi
for n in $(seq 90 140); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
done
Xvfb ":$n" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $wm $xvfb 2>/dev/null || true; wait 2>/dev/null || true' EXIT
export DISPLAY=":$n"
for _ in $(seq 50); do
  xdpyinfo >/dev/null 2>&1 && break
  sleep 0.1
done
openbox >/dev/null 2>&1 &
wm=$!
sleep 0.5
"$@"
