#!/usr/bin/env bash
# Runs a command on a private Xvfb server (1280x1024x24), or on $DISPLAY when AUTORUN_USE_DISPLAY=1.
set -u
if [ "${AUTORUN_USE_DISPLAY:-0}" = "1" ] && [ -n "${DISPLAY:-}" ]; then exec "$@"; fi
for n in $(seq 90 190); do
  [ -e "/tmp/.X${n}-lock" ] || [ -e "/tmp/.X11-unix/X${n}" ] || { display=":$n"; break; }
done
Xvfb "$display" -screen 0 1280x1024x24 -noreset -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null; wait $xvfb_pid 2>/dev/null' EXIT
for _ in $(seq 1 100); do
  [ -e "/tmp/.X11-unix/X${display#:}" ] && break
  sleep 0.05
done
DISPLAY="$display" "$@"
