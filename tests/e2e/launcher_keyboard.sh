#!/usr/bin/env bash
# The menu and the component page driven by keys only: nothing is focused and nothing drawn
# differently before the first key; Tab marks button 1 and Enter runs it; Tab, Enter runs
# button 2; Shift+Tab wraps to the last visible button; the component page is reached and
# Install pressed by keys; a click takes the mark away again.  Usage: launcher_keyboard.sh BUILD_DIR
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/launcher.bash"
e2e_on_own_display "$0" "$@"
e2e_setup "$1"

disc="$E2E_WORK/disc"
{
  cat <<'PROPERTIES'
[ENT]
LauncherTitle=Keyboard Test
Title=Keys
ImageSizeWidth=620
ImageSizeHeight=440
MainImage=main.jpg
SecondImage=second.jpg
InstallProgressMessage=Installing
OKButtonText=OK
RetryButtonText=Retry
CancelButtonText=Cancel
InstallDialiogInstallButton=Install
InstallDialiogCancelButton=Back
ActionTotal=1
Action1=$PWD\tools\record.sh component
Text1=Component
Description1=The component
Command1=0
DiskVerifyFile1=component.pkg
Button1Text=First
Button1Action=$PWD\tools\record.sh first
Button1DiskVerifyFile=$PWD\tools\record.sh
Button2Text=Second
Button2Action=$PWD\tools\record.sh second
Button2DiskVerifyFile=$PWD\tools\record.sh
Button3Text=Components
Button3Action=Action1
PROPERTIES
  for i in $(seq 1 11); do printf 'Button%dLeft=18\nButton%dTop=%d\nButton%dColor=0\n' "$i" "$i" $((120 + 30 * i)) "$i"; done
} | make_disc "$disc" ""
mkdir -p "$disc/tools"
cat > "$disc/tools/record.sh" <<'SCRIPT'
#!/bin/sh
echo "$1" >> "$(dirname "$0")/../ran.txt"
SCRIPT
chmod +x "$disc/tools/record.sh"
touch "$disc/component.pkg"

count() { grep -cF -- "$1" "$E2E_WORK/trace.jsonl"; }
wait_for_count() {
  for _ in $(seq 1 300); do
    [ "$(count "$1")" -ge "$2" ] && return 0
    sleep 0.1
  done
  fail "fewer than $2 trace lines with: $1"
}
# shot NAME: the client area as a picture.
shot() {
  local x y w h
  read -r x y w h < <(geometry "$window")
  import -window root -crop "${w}x${h}+$x+$y" +repage "$E2E_WORK/$1.png" 2>/dev/null
}
# same A B: the two pictures have the same pixels.
same() { compare -metric AE "$E2E_WORK/$1.png" "$E2E_WORK/$2.png" null: 2>/dev/null; }
# marked N: button N (18, 120 + 30 N, black body, white text) shows the dotted mark: the
# pixels (2, 2) and (4, 2) inside it are white, (3, 2) is not.
pixel() {
  convert "$E2E_WORK/$1.png" -crop "1x1+$2+$3" -depth 8 txt:- | sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | head -n 1
}
marked() {
  local top=$((120 + 30 * $2))
  [ "$(pixel "$1" 20 $((top + 2)))" = FFFFFF ] && [ "$(pixel "$1" 22 $((top + 2)))" = FFFFFF ] &&
    [ "$(pixel "$1" 21 $((top + 2)))" = 000000 ]
}
keys() { xdotool key --delay 100 "$@"; sleep 0.5; }
ran() { tr '\n' ' ' < "$disc/ran.txt" 2>/dev/null; }

xdotool mousemove 0 0
start_launcher "$disc"
wait_for_trace '"event":"window"'
window=$(visible_window TInstallWindows)
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
sleep 0.5
shot before
for n in 1 2 3; do ! marked before $n || fail "button $n marked before any key"; done

keys Tab
shot tab1
marked tab1 1 || fail "Tab did not mark button 1"
! marked tab1 2 || fail "button 2 marked with button 1"
same before tab1 && fail "Tab changed nothing"
keys Return
wait_for_count '"event":"launch-end"' 1
[ "$(ran)" = "first " ] || fail "Enter ran: $(ran)"

keys Tab Return
wait_for_count '"event":"launch-end"' 2
[ "$(ran)" = "first second " ] || fail "Tab, Enter ran: $(ran)"

# Back to button 1, then around to the last visible button (3; 4 to 11 have no text).
keys shift+Tab shift+Tab
shot wrapped
marked wrapped 3 || fail "Shift+Tab did not wrap to button 3"
! marked wrapped 1 || fail "button 1 still marked"

# The component page by keys: Enter opens it; Tab reaches the list, Tab Install, Enter presses it.
keys Return
wait_for_trace '{"event":"page","page":2}'
keys Tab Tab Return
wait_for_count '"event":"launch-end"' 3
[ "$(ran)" = "first second component " ] || fail "Install by keys ran: $(ran)"
wait_for_count '{"event":"page","page":1}' 2

# Back on the menu, button 3 keeps the focus and the mark; a click beside the buttons takes the
# mark away and the window looks as before the first key.
sleep 0.5
shot back
marked back 3 || fail "the mark is gone after the component page"
click "$window" 400 30
xdotool mousemove 0 0
sleep 0.5
shot clicked
same before clicked || fail "the click left the window changed"
# The next key shows it again, still on button 3.
keys Down
shot down
marked down 1 || fail "Down after the click did not move on from button 3"
[ "$(count '"event":"launch"')" = 3 ] || fail "unexpected launches"
echo "PASS"
