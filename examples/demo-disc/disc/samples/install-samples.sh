#!/bin/sh
# Demo: the sample projects of the second disc.
if [ -z "$LUMEN_IN_TERMINAL" ] && [ ! -t 1 ]; then
  export LUMEN_IN_TERMINAL=1
  for term in "$TERMINAL" x-terminal-emulator xterm; do
    if [ -n "$term" ] && command -v "$term" >/dev/null 2>&1; then exec "$term" -e sh "$0" "$@"; fi
  done
fi
echo "Lumen samples disc (demo): installing 12 sample projects ..."
sleep 2
echo "Done. This window closes in 3 seconds."
sleep 3
