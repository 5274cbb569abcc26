#!/usr/bin/env bash
# autorun.exe under Wine: its window (class, caption, outer size, placement by the screen
# rule), the menu buttons' pixels (border, body, hover colour, the press shift), the tooltip of
# a button with a hint (the common controls are loaded only after the first paint); a second instance that ends unseen; the AutoPlay answer to another process; the exit
# button. Usage: window.sh WINDOWS_BUILD HOST_BUILD
set -uo pipefail
source "$(dirname "$0")/lib/wine_launcher.bash"
w_setup "$1" "$2"

disc="$W_WORK/My Disc"
{ cat <<'PROPERTIES'
[ENT]
LauncherTitle=Window Test Setup
ImageSizeWidth=620
ImageSizeHeight=440
MainImage=main.jpg
SecondImage=second.jpg
ActionTotal=0
Button1Text=Green button
Button1Action=[DIALOG]hello
Button1ToolTip=A hint
Button1Left=18
Button1Top=150
Button1Color=65280
Button2Text=Exit
Button2Action=$EXIT$
Button2Left=18
Button2Top=200
Button2Color=gray
PROPERTIES
  spare_buttons 3; } | make_disc "$disc" ""

start_launcher "$disc"
wait_for_trace '"event":"window"'
expect_trace '"caption":"Window Test Setup"'
# The outer size is the configured one; the rule places it on the full 1280 x 1024 screen.
expect_trace "\"x\":$(placement_edge 1280 620),\"y\":$(placement_edge 1024 440),\"width\":620,\"height\":440"

# Button 1 at (18, 150): blue border 1 pixel left and top, 2 right and bottom; green body.
[ "$(pixel TInstallWindows 18 150)" = "0000FF" ] || fail "top-left border pixel: $(pixel TInstallWindows 18 150)"
[ "$(pixel TInstallWindows 20 152)" = "00FF00" ] || fail "body pixel: $(pixel TInstallWindows 20 152)"
region TInstallWindows 18 150 400 40 "$W_WORK/button.png"
width=$(convert "$W_WORK/button.png" -crop 400x1+0+2 +repage -depth 8 txt:- | grep -c '#0000FF\|#00FF00')
[ "$width" -gt 20 ] || fail "button width $width"
# The last two columns of the button are border blue, the third from the end green.
last=$(convert "$W_WORK/button.png" -crop 400x1+0+2 +repage -depth 8 txt:- |
       awk -F'[,:]' '/#0000FF|#00FF00/ {x=$1; c[$1]=$0} END {print (index(c[x], "#0000FF") > 0) (index(c[x-1], "#0000FF") > 0) (index(c[x-2], "#00FF00") > 0)}')
[ "$last" = "111" ] || fail "right border: $last"

# Under the pointer the white text turns blue (the menu buttons' highlight colour).
count_white() { convert "$W_WORK/$1" -fill black +opaque white -format '%[fx:mean*w*h]' info: | cut -d. -f1; }
region TInstallWindows 18 150 60 24 "$W_WORK/normal.png"
[ "$(count_white normal.png)" -gt 5 ] || fail "no white text on the button"
read -r ox oy < <(client_origin TInstallWindows)
xdotool mousemove $((ox + 40)) $((oy + 160))
sleep 0.5
region TInstallWindows 18 150 60 24 "$W_WORK/hover.png"
[ "$(count_white hover.png)" -eq 0 ] || fail "white text under the pointer"

# Held down, the text moves one pixel right and down: the pressed picture is the hovered one
# shifted by (1, 1) inside the body.
xdotool mousedown 1
sleep 0.5
region TInstallWindows 18 150 60 24 "$W_WORK/pressed.png"
convert "$W_WORK/hover.png" -crop 50x15+2+2 +repage "$W_WORK/a.png"
convert "$W_WORK/pressed.png" -crop 50x15+3+3 +repage "$W_WORK/b.png"
compare -metric AE "$W_WORK/a.png" "$W_WORK/b.png" null: 2>/dev/null || fail "the text did not shift by (1, 1)"
# Released outside the button: no click.
xdotool mousemove $((ox + 500)) $((oy + 400)) mouseup 1
sleep 0.5
expect_no_trace '"event":"dialog"'

# Resting on the button with a hint, the pointer brings up its tooltip.
[ "$(probe count tooltips_class32)" = 0 ] || fail "a tooltip shows with the pointer off the buttons"
xdotool mousemove $((ox + 40)) $((oy + 160))
tooltips=0
for _ in $(seq 30); do
  tooltips=$(probe count tooltips_class32)
  [ "$tooltips" = 0 ] || break
  sleep 0.2
done
[ "$tooltips" = 1 ] || fail "no tooltip over the button with a hint"
xdotool mousemove $((ox + 500)) $((oy + 400))

# Another launcher ends by itself while the first runs, and shows nothing (the limit only ends a
# second instance that would wait for the first).
(cd "$disc" && timeout 120 wine autorun.exe </dev/null >/dev/null 2>&1)
[ $? -ne 124 ] || fail "the second instance did not end while the first ran"
[ "$(grep -c '"event":"window"' "$W_WORK/trace.jsonl")" -eq 1 ] || fail "the second instance showed a window"

# Another process asks the window about AutoPlay: the answer is 1.
[ "$(probe autoplay TInstallWindows)" = "1" ] || fail "AutoPlay answer: $(probe autoplay TInstallWindows)"

click TInstallWindows 40 210
wait_for_trace '"event":"exit"'
wait_for_exit
[ "$W_STATUS" -eq 0 ] || fail "exit status $W_STATUS"
echo "PASS"
