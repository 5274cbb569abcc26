#!/usr/bin/env bash
# autorun.exe under Wine driven by keys only, and read as a screen reader reads it: nothing is
# focused or drawn differently before the first key; Tab marks button 1 and Enter runs it; Tab,
# Enter runs button 2; Shift+Tab wraps to the last visible button; the component page is
# reached and Install pressed by keys; a click takes the mark away. The visible menu buttons
# are accessible push buttons named by their captions, described by their hints, pressed by
# their default action, and focus moves are announced. Usage: keyboard.sh WINDOWS_BUILD HOST_BUILD
set -uo pipefail
source "$(dirname "$0")/lib/wine_launcher.bash"
w_setup "$1" "$2"
cp "$W_BUILD/tests/windows/read_accessible.exe" "$W_WORK/"

disc="$W_WORK/disc"
{ cat <<'PROPERTIES'
[ENT]
LauncherTitle=Keyboard Test
Title=Keys
ImageSizeWidth=620
ImageSizeHeight=440
MainImage=main.jpg
SecondImage=second.jpg
OKButtonText=OK
CancelButtonText=Cancel
RetryButtonText=Retry
InstallProgressMessage=Installing
ActionTotal=1
Action1=$PWD\record_args.exe component
Text1=Component
Description1=The component
Command1=0
DiskVerifyFile1=$PWD\autorun.exe
InstallDialiogInstallButton=Install
InstallDialiogCancelButton=Back
Button1Text=First
Button1Action=$PWD\record_args.exe first
Button1DiskVerifyFile=$PWD\autorun.exe
Button1ToolTip=Runs the first
Button2Text=Second
Button2Action=$PWD\record_args.exe second
Button2DiskVerifyFile=$PWD\autorun.exe
Button3Text=Components
Button3Action=Action1
PROPERTIES
  for i in $(seq 1 11); do printf 'Button%dLeft=18\nButton%dTop=%d\nButton%dColor=0\n' "$i" "$i" $((120 + 30 * i)) "$i"; done
} | make_disc "$disc" ""

# shot NAME: the client area (620 x 440 outer: the client fits inside) as a picture.
shot() { region TInstallWindows 0 0 600 400 "$W_WORK/$1.png"; }
same() { compare -metric AE "$W_WORK/$1.png" "$W_WORK/$2.png" null: 2>/dev/null; }
at() { convert "$W_WORK/$1.png" -crop "1x1+$2+$3" -depth 8 txt:- | sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | head -n 1; }
# marked PICTURE N: button N (18, 120 + 30 N, black body, white text) shows the dotted mark.
marked() {
  local top=$((120 + 30 * $2))
  [ "$(at "$1" 20 $((top + 2)))" = FFFFFF ] && [ "$(at "$1" 22 $((top + 2)))" = FFFFFF ] &&
    [ "$(at "$1" 21 $((top + 2)))" = 000000 ]
}
keys() { xdotool key --delay 100 "$@"; sleep 0.7; }
# settled NAME CHECK...: shoots NAME again until CHECK holds, for up to 5 s (a loaded machine
# can take longer than the pause after a key to repaint).
settled() {
  local name=$1; shift
  for _ in $(seq 1 10); do shot "$name"; "$@" && return 0; sleep 0.5; done
  return 1
}
launched() { grep -F '"event":"launch"' "$W_WORK/trace.jsonl" | grep -o '"command":"[^"]*' | sed 's/.* //' | tr '\n' ' '; }

start_launcher "$disc"
wait_for_trace '"event":"window"'
read -r ox oy < <(client_origin TInstallWindows)
# Keys go to the window that has the X focus.
window=$(xdotool search --onlyvisible --name '^Keyboard Test$' | head -n 1)
[ -n "$window" ] || fail "no X window for the launcher"
xdotool windowfocus "$window"
sleep 0.7

# What a screen reader reads: the three visible buttons, in order, as push buttons.
accessible=$(wine "$W_WORK/read_accessible.exe" TInstallWindows </dev/null 2>&1 | tr -d '\r')
expected=$'First|Runs the first|push button|Press|100000\nSecond||push button|Press|100000\nComponents||push button|Press|100000'
[ "$accessible" = "$expected" ] || fail "accessible children: $accessible"

shot before
for n in 1 2 3; do ! marked before $n || fail "button $n marked before any key"; done

# Focus moves are announced to a client listening for them.
: > "$W_WORK/focus.txt"
wine "$W_WORK/read_accessible.exe" focus TInstallWindows 4 </dev/null > "$W_WORK/focus.txt" 2>&1 &
watcher=$!
for _ in $(seq 1 100); do grep -q watching "$W_WORK/focus.txt" && break; sleep 0.1; done
keys Tab
settled tab1 marked tab1 1 || fail "Tab did not mark button 1"
! marked tab1 2 || fail "button 2 marked with button 1"
wait "$watcher"
[ "$(tr -d '\r' < "$W_WORK/focus.txt" | grep -v watching | head -n 1)" = 1 ] \
  || fail "focus event: $(cat "$W_WORK/focus.txt")"
accessible=$(wine "$W_WORK/read_accessible.exe" TInstallWindows </dev/null 2>&1 | tr -d '\r' | head -n 1)
[ "$accessible" = "First|Runs the first|push button|Press|100004" ] || fail "focused child: $accessible"

keys Return
wait_for_count '"event":"launch-end"' 1
[ "$(launched)" = "first " ] || fail "Enter ran: $(launched)"
wait_for_foreground TInstallWindows
keys Tab Return
wait_for_count '"event":"launch-end"' 2
wait_for_foreground TInstallWindows
[ "$(launched)" = "first second " ] || fail "Tab, Enter ran: $(launched)"

keys shift+Tab shift+Tab
settled wrapped marked wrapped 3 || fail "Shift+Tab did not wrap to button 3"
! marked wrapped 1 || fail "button 1 still marked"

# The component page by keys: Enter opens it; Tab reaches the list, Tab Install, Enter presses it.
keys Return
wait_for_trace '{"event":"page","page":2}'
keys Tab Tab Return
wait_for_count '"event":"launch-end"' 3 30
[ "$(launched)" = "first second component " ] || fail "Install by keys ran: $(launched)"
wait_for_foreground TInstallWindows
wait_for_count '{"event":"page","page":1}' 2

settled back marked back 3 || fail "the mark is gone after the component page"
xdotool mousemove $((ox + 400)) $((oy + 30)) click 1 mousemove 0 0
settled clicked same before clicked || fail "the click left the window changed"

# A screen reader's default action on the second child presses button 2.
wine "$W_WORK/read_accessible.exe" press TInstallWindows 2 </dev/null || fail "no default action"
wait_for_count '"event":"launch-end"' 4
[ "$(launched)" = "first second component second " ] || fail "the default action ran: $(launched)"
echo "PASS"
