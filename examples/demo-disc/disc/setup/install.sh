#!/bin/sh
# Demo installer: shows what it was started with, in a terminal window of its own.
if [ -z "$LUMEN_IN_TERMINAL" ] && [ ! -t 1 ]; then
  export LUMEN_IN_TERMINAL=1
  for term in "$TERMINAL" x-terminal-emulator xterm; do
    if [ -n "$term" ] && command -v "$term" >/dev/null 2>&1; then exec "$term" -e sh "$0" "$@"; fi
  done
fi
echo "Lumen Data Studio 5 - setup (demo)"
echo
echo "Started as: $0"
i=1
for arg in "$@"; do echo "  argument $i: $arg"; i=$((i + 1)); done
echo "Working directory: $(pwd)"
echo
for step in "Checking the system" "Copying the server" "Copying the designer" "Registering the services"; do
  printf '%s ...' "$step"; sleep 1; echo " done"
done
echo
echo "The demo installation is complete. This window closes in 5 seconds."
sleep 5
