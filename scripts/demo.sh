#!/usr/bin/env bash
# Checks the demo project with autorun-disc check, builds the demo medium with autorun-disc
# medium (BUILD/demo-disc and its ISO image BUILD/demo-disc.iso) and starts its menu as a
# desktop does, through "sh autorun.sh" in the medium's root: in a window when a display is present, otherwise under Xvfb, saving a
# screenshot whose path it prints.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
source_dir=$(cd "$(dirname "$0")/.." && pwd)
disc="$build/demo-disc"
project="$build/demo-project"

echo "--- staging the demo project in $project (examples/demo-disc and its pictures)"
"$source_dir/scripts/stage-demo-project.sh" "$build" "$project"
echo "--- autorun-disc check (every language, both systems)"
"$build/autorun-disc" check "$project"
# The Windows launcher goes on the medium too once make windows has built it.
windows_exe="${WINDOWS_BUILD:-$source_dir/build-windows}/autorun.exe"
windows=()
[ -f "$windows_exe" ] && windows=(--windows-launcher "$windows_exe")
echo "--- autorun-disc medium: writing $disc and its ISO image"
"$build/autorun-disc" medium "$project" "$disc" --iso "$build/demo-disc.iso" --force "${windows[@]}"
echo "Demo medium: $disc (ISO image: $build/demo-disc.iso)"
echo "--- autorun-disc config (LANG=${LANG:-unset})"
"$build/autorun-disc" config "$disc" | sed -n '1,8p'

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  echo "--- starting the menu on $DISPLAY: sh autorun.sh (close its window to end)"
  cd "$disc" && exec sh autorun.sh
fi

screenshot="$build/demo-screenshot${LANG:+-${LANG%%.*}}.png"
echo "--- no display: starting the menu under Xvfb"
"$source_dir/tests/run-under-xvfb.sh" bash -c '
  set -u
  cd "$1"
  sh autorun.sh & pid=$!
  window=$(xdotool search --sync --limit 1 --class "TInstallWindows")
  sleep 1
  import -window "$window" "$2"
  kill $pid 2>/dev/null; wait $pid 2>/dev/null
  true
' demo "$disc" "$screenshot"
echo "Screenshot: $screenshot"
