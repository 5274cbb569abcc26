#!/usr/bin/env bash
# Runs a command (the Windows tests) inside a private Wine session: a prefix of its own under
# the build folder, an Xvfb display, and one persistent wineserver that every wine call of the
# command shares. Usage: wine-session.sh BUILD_DIR COMMAND [ARGS...]
#
# The prefix is made once (wineboot takes about 15 s) and kept; the fonts Debian's Wine does
# not find are copied into it, .txt files get an opener, and Japanese system texts a font.
# Where this machine runs no 32-bit program (wine-processor.sh), every wine call of the session,
# wineboot's too, goes to the 64-bit loader.
set -euo pipefail
build=$(cd "$1" && pwd); shift
here=$(cd "$(dirname "$0")" && pwd)

export WINEPREFIX="$build/wine-prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEARCH=win64

if [ "$("$here/wine-processor.sh")" = x86_64 ]; then
  # Debian's wine and wine-stable scripts pick the 32-bit loader whenever it is installed;
  # wineboot and the other tools start wine-stable from the PATH.
  loader_dir="$build/wine-loader"
  mkdir -p "$loader_dir"
  for name in wine wine-stable; do
    printf '#!/bin/sh\nexec /usr/lib/wine/wine64 "$@"\n' > "$loader_dir/$name"
    chmod +x "$loader_dir/$name"
  done
  export PATH="$loader_dir:$PATH"
  export WINELOADER=/usr/lib/wine/wine64
fi

# An X display of our own (Xvfb), unless the caller's DISPLAY is to be used.
xvfb_pid=""
if [ -z "${AUTORUN_WINE_DISPLAY:-}" ]; then
  for n in $(seq 90 130); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
  done
  Xvfb "$display" -screen 0 1280x1024x24 -noreset -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.05; done
  export DISPLAY="$display"
else
  export DISPLAY="$AUTORUN_WINE_DISPLAY"
fi

cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

# Runs a wine command quietly; when it fails, says which, with its status and its output.
wine_log="$build/wine-session.log"
quietly() {
  local status=0
  "$@" </dev/null >"$wine_log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    echo "wine-session: \"$*\" failed with status $status (WINELOADER=${WINELOADER:-wine}):" >&2
    tail -n 20 "$wine_log" >&2
    exit "$status"
  fi
}

if [ ! -f "$WINEPREFIX/.autorun-ready" ]; then
  rm -rf "$WINEPREFIX"
  quietly wineboot -i
  wineserver -w
  mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
  cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
  quietly wine reg add 'HKCR\.txt' /ve /d txtfile /f
  quietly wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' /v Tahoma \
    /t REG_MULTI_SZ /d 'ipag.ttf,IPAGothic' /f
  wineserver -w
  touch "$WINEPREFIX/.autorun-ready"
fi

# One server for the whole run. The first wine call starts Wine's services; with its standard
# streams on /dev/null they cannot hold the test runner's output pipe open.
wineserver -p
quietly wine cmd /c exit

"$@"
