#!/usr/bin/env bash
# Runs a command on a private Xvfb server (1280x1024x24), or on $DISPLAY when AUTORUN_USE_DISPLAY=1.
# Xvfb picks a free display number itself (-displayfd), so parallel runs never share a server.
set -u
if [ "${AUTORUN_USE_DISPLAY:-0}" = "1" ] && [ -n "${DISPLAY:-}" ]; then exec "$@"; fi
# The desktop's scale belongs to the desktop, not to the private server the tests draw on.
unset GDK_SCALE
fifo=$(mktemp -u /tmp/xvfb-display.XXXXXX)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null; wait $xvfb_pid 2>/dev/null; rm -f "$fifo"' EXIT
read -r -t 20 number <"$fifo" || { echo "run-under-xvfb: Xvfb did not start" >&2; exit 1; }
# The hostile-input tests read the server's processor time from its pid.
DISPLAY=":$number" AUTORUN_XVFB_PID=$xvfb_pid "$@"
