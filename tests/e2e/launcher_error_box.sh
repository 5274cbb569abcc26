#!/usr/bin/env bash
# A configuration value that stops the creation sequence: the error box comes first, with the
# stop icon, the launcher's title as caption and the message with its full stop, while the
# main window is not yet shown; after OK the window is shown as far as it was built and works.
# Usage: launcher_error_box.sh BUILD_DIR
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/launcher.bash"
e2e_on_own_display "$0" "$@"
e2e_setup "$1"

disc="$E2E_WORK/disc"
{
  cat <<'PROPERTIES'
[ENT]
LauncherTitle=Error Test Setup
ImageSizeWidth=620
ImageSizeHeight=440
MainImage=main.jpg
SecondImage=second.jpg
ActionTotal=0
Button1Text=Exit
Button1Action=$EXIT$
PROPERTIES
  for i in 1 2 3 4 5 6 7 8 9 10 11; do
    left=18
    [ "$i" = 7 ] && left=18px
    printf 'Button%sLeft=%s\nButton%sTop=%s\nButton%sColor=blue\n' "$i" "$left" "$i" $((120 + 30 * i)) "$i"
  done
} | make_disc "$disc" ""

start_launcher "$disc"
box=$(visible_window autorun-message)
[ "$(xdotool getwindowname "$box")" = "Error Test Setup" ] || fail "box caption: $(xdotool getwindowname "$box")"
expect_trace "{\"event\":\"error\",\"text\":\"'18px' is not a valid integer value.\"}"
[ -z "$(xdotool search --onlyvisible --class TInstallWindows 2>/dev/null)" ] || fail "the window was shown before the box closed"
grep -qF '"event":"window"' "$E2E_WORK/trace.jsonl" && fail "the window was placed before the box closed"

# Enter presses OK (keys go to the window under the pointer).
read -r x y w h < <(geometry "$box")
xdotool mousemove $((x + w / 2)) $((y + 10)) key Return
wait_for_trace '"event":"window"'
window=$(visible_window TInstallWindows)
read -r x y w h < <(geometry "$window")
[ "$w $h" = "620 440" ] || fail "size $w x $h"
# The pictures were never loaded and page 1 was never brought forward by the sequence.
grep -qF '"event":"page"' "$E2E_WORK/trace.jsonl" && fail "page shown by a stopped creation sequence"

# Button 1 was configured before the failure: it still works.
click "$window" 40 160
wait_for_exit
status=$LAUNCHER_STATUS
[ "$status" = 0 ] || fail "the launcher ended with $status"
echo "PASS"
