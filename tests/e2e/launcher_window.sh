#!/usr/bin/env bash
# The launcher on a disc: its window (caption, class, outer size, placement by the screen
# rule), the trace of its start, a second launcher that ends at once without a window, a menu
# button that runs a program from the disc and waits for it, the component page and back,
# a program that cannot be started, and the exit button.  Usage: launcher_window.sh BUILD_DIR
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/launcher.bash"
e2e_on_own_display "$0" "$@"
e2e_setup "$1"

disc="$E2E_WORK/My Disc"
make_disc "$disc" "" <<'PROPERTIES'
[ENT]
LauncherTitle=Window Test Setup
Title=Window Test
ImageSizeWidth=620
ImageSizeHeight=440
MainImage=main.jpg
SecondImage=second.jpg
ActionTotal=2
Action1=[DIALOG]one
Text1=Component one
Description1=First
Command1=0
Action2=[DIALOG]two
Text2=Component two
Description2=Second
Command2=0
InstallDialiogTitle=Pick
InstallDialiogComponentInfo=About
InstallDialiogInstallButton=Install
InstallDialiogCancelButton=Back
Button1Text=Run the recorder
Button1Action=$PWD\record.sh "one two" three
Button1DiskVerifyFile=$PWD\record.sh
Button1Left=18
Button1Top=150
Button1Color=blue
Button2Text=Components
Button2Action=Action1,Action2
Button2Left=18
Button2Top=180
Button2Color=blue
Button3Text=Exit
Button3Action=$EXIT$
Button3Left=18
Button3Top=210
Button3Color=gray
Button4Text=Missing program
Button4Action=$PWD\missing-program --flag
Button4DiskVerifyFile=$PWD\record.sh
Button4Left=18
Button4Top=240
Button4Color=0
Button5Left=18
Button5Top=240
Button5Color=0
Button6Left=18
Button6Top=240
Button6Color=0
Button7Left=18
Button7Top=240
Button7Color=0
Button8Left=18
Button8Top=240
Button8Color=0
Button9Left=18
Button9Top=240
Button9Color=0
Button10Left=18
Button10Top=240
Button10Color=0
Button11Left=18
Button11Top=240
Button11Color=0
PROPERTIES
cat > "$disc/record.sh" <<'SCRIPT'
#!/bin/sh
printf '%s\n' "$@" > "$(dirname "$0")/recorded.txt"
SCRIPT
chmod +x "$disc/record.sh"

start_launcher "$disc"
wait_for_trace '"event":"window"'
expect_trace '{"event":"config","edition":"ENT","language":9,"suffix":"","charset":1,"table":'
expect_trace '{"event":"page","page":1}'

window=$(visible_window TInstallWindows)
read -r screen_width screen_height < <(screen_size)
x_want=$(placement_edge "$screen_width" 620)
y_want=$(placement_edge "$screen_height" 440)
read -r x y w h < <(geometry "$window")
[ "$x $y $w $h" = "$x_want $y_want 620 440" ] || fail "window at $x $y size $w x $h, wanted $x_want $y_want 620 x 440"
expect_trace "{\"event\":\"window\",\"caption\":\"Window Test Setup\",\"x\":$x_want,\"y\":$y_want,\"width\":620,\"height\":440,\"scale\":1}"
[ "$(xdotool getwindowname "$window")" = "Window Test Setup" ] || fail "caption: $(xdotool getwindowname "$window")"

# A second launcher ends at once, with exit status 0, shows nothing and traces nothing.
(cd "$disc" && AUTORUN_TRACE="$E2E_WORK/second.jsonl" timeout 20 "$E2E_BUILD/autorun-launcher")
status=$?
[ "$status" = 0 ] || fail "second launcher ended with $status"
[ ! -e "$E2E_WORK/second.jsonl" ] || fail "the second launcher wrote a trace"
[ "$(xdotool search --class TInstallWindows | wc -l)" = 1 ] || fail "more than one launcher window"

# Button 1 runs the recorder from the disc (a path with a blank) and waits for it.
click "$window" 40 160
wait_for_trace '"event":"launch-end"'
expect_trace '"event":"launch","mode":"normal"'
expect_trace "\"argv\":[\"$disc/record.sh\",\"one two\",\"three\"]"
expect_trace '{"event":"launch-end","outcome":"started","error":0}'
[ "$(cat "$disc/recorded.txt")" = "$(printf 'one two\nthree')" ] || fail "recorded: $(cat "$disc/recorded.txt")"

# Button 4 names a program that is not there: the system's text in a plain message box.
click "$window" 40 250
box=$(visible_window autorun-message)
[ "$(xdotool getwindowname "$box")" = "Window Test Setup" ] || fail "message box caption: $(xdotool getwindowname "$box")"
expect_trace '{"event":"launch-end","outcome":"not-started","error":2}'
expect_trace '{"event":"message","text":"No such file or directory"}'
read -r x y w h < <(geometry "$box")
xdotool mousemove $((x + w / 2)) $((y + 10)) key Return
for _ in $(seq 1 100); do
  [ -z "$(xdotool search --onlyvisible --class autorun-message 2>/dev/null)" ] && break
  sleep 0.1
done
[ -z "$(xdotool search --onlyvisible --class autorun-message 2>/dev/null)" ] || fail "Enter left the message box open"

# Button 2 opens the component page; Back returns to the menu.
click "$window" 40 190
wait_for_trace '{"event":"page","page":2}'
click "$window" 480 378
for _ in $(seq 1 100); do
  [ "$(grep -c '"event":"page","page":1' "$E2E_WORK/trace.jsonl")" = 2 ] && break
  sleep 0.1
done
[ "$(grep -c '"event":"page","page":1' "$E2E_WORK/trace.jsonl")" = 2 ] || fail "Back did not show page 1"

# Exit ends the launcher.
click "$window" 40 220
wait_for_exit
status=$LAUNCHER_STATUS
[ "$status" = 0 ] || fail "the launcher ended with $status"
[ "$(tail -n 1 "$E2E_WORK/trace.jsonl")" = '{"event":"exit"}' ] || fail "last trace line: $(tail -n 1 "$E2E_WORK/trace.jsonl")"
echo "PASS"
