#!/usr/bin/env bash
# Builds the demo disc in BUILD/demo-disc and runs the launcher on it: in a window when a
# display is present, otherwise under Xvfb, saving a screenshot whose path it prints.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
source_dir=$(cd "$(dirname "$0")/.." && pwd)
disc="$build/demo-disc"
project="$build/demo-project"

"$source_dir/scripts/stage-demo-project.sh" "$build" "$project"
rm -rf "$disc"
mkdir -p "$disc"
"$build/autorun-disc" pack "$project/jar" "$disc/install.jar"
cp -R "$project/disc/." "$disc/"
cp "$project/autorun.inf" "$disc/autorun.inf"
echo "Demo disc: $disc"
echo "--- autorun-disc config (LANG=${LANG:-unset})"
"$build/autorun-disc" config "$disc" | sed -n '1,8p'

launcher="$build/autorun-launcher"
[ -x "$launcher" ] || { echo "(the launcher is not built yet)"; exit 0; }

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  echo "--- running the launcher on $DISPLAY (close its window to end)"
  cd "$disc" && exec "$launcher"
fi

screenshot="$build/demo-screenshot${LANG:+-${LANG%%.*}}.png"
echo "--- no display: running the launcher under Xvfb"
"$source_dir/tests/run-under-xvfb.sh" bash -c '
  set -u
  cd "$1"
  "$2" & pid=$!
  window=$(xdotool search --sync --limit 1 --class "TInstallWindows")
  sleep 1
  import -window "$window" "$3"
  kill $pid 2>/dev/null; wait $pid 2>/dev/null
  true
' demo "$disc" "$launcher" "$screenshot"
echo "Screenshot: $screenshot"
