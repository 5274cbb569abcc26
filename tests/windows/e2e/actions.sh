#!/usr/bin/env bash
# autorun.exe's actions under Wine: a launch waited for while a click made meanwhile stays
# queued (it takes effect after the program ends), a disc change with its verification file
# and the AutoPlay answer of the dialog, a program that cannot be started, and the component
# page installing two components in order. Usage: actions.sh WINDOWS_BUILD HOST_BUILD
set -uo pipefail
source "$(dirname "$0")/lib/wine_launcher.bash"
w_setup "$1" "$2"

disc="$W_WORK/disc"
{ cat <<'PROPERTIES'
[ENT]
LauncherTitle=Actions Test
Title=Actions
ImageSizeWidth=620
ImageSizeHeight=440
MainImage=main.jpg
SecondImage=second.jpg
OKButtonText=OK
CancelButtonText=Cancel
RetryButtonText=Retry
AdditionalActionTitle=About
DiskChangeTitle=Disc change
InstallInsertMsg1=Insert
InstallInsertMsg2=<br>Then press OK.
FileNotFoundDiskPromptTitle=Not found
FileNotFoundDiskText= not found.
InstallProgressMessage=Installing
ActionTotal=2
Action1=$PWD\record_args.exe first
Text1=Component one
Description1=The first
Command1=0
DiskVerifyFile1=$PWD\autorun.exe
Action2=$PWD\record_args.exe second
Text2=Component two
Description2=The second
Command2=0
DiskVerifyFile2=$PWD\autorun.exe
InstallDialiogTitle=Pick
InstallDialiogComponentInfo=About
InstallDialiogInstallButton=Install
InstallDialiogCancelButton=Back
Button1Text=Wait for go
Button1Action=$PWD\probe.exe wait $PWD\go
Button1DiskVerifyFile=$PWD\autorun.exe
Button1Left=18
Button1Top=150
Button1Color=blue
Button2Text=About
Button2Action=[DIALOG]hello
Button2DiskVerifyFile=$PWD\autorun.exe
Button2Left=18
Button2Top=180
Button2Color=blue
Button3Text=Disc two
Button3Action=[DISKCHANGE:Disc 2]$PWD\record_args.exe disc2
Button3DiskVerifyFile=$PWD\disk2.id
Button3Left=18
Button3Top=210
Button3Color=blue
Button4Text=Components
Button4Action=Action1,Action2
Button4DiskVerifyFile=$PWD\autorun.exe
Button4Left=18
Button4Top=240
Button4Color=blue
Button5Text=Missing
Button5Action=$PWD\missing.exe
Button5DiskVerifyFile=$PWD\autorun.exe
Button5Left=18
Button5Top=270
Button5Color=blue
PROPERTIES
  spare_buttons 6; } | make_disc "$disc" ""
export AUTORUN_RECORD
AUTORUN_RECORD=$(winpath "$W_WORK/record.txt")

start_launcher "$disc"
wait_for_trace '"event":"window"'

# A click during the wait stays queued: its dialog comes after the program has ended.
click TInstallWindows 40 160
wait_for_trace '"event":"launch","mode":"normal"'
click TInstallWindows 40 190
sleep 1
expect_no_trace '"event":"dialog"'
touch "$disc/go"
wait_for_trace '"event":"dialog","kind":"info","title":"About","text":"hello"'
[ "$(line_of '"event":"launch-end","outcome":"started"')" -lt "$(line_of '"event":"dialog"')" ] ||
  fail "the queued click was handled before the program ended"
[ "$(probe autoplay TDialogForm)" = "1" ] || fail "the dialog's AutoPlay answer"
xdotool key Return
wait_for_trace '"event":"dialog-result","kind":"info","result":1'

# A disc change: the verification file is missing, OK is pressed after it has appeared.
click TInstallWindows 40 220
wait_for_trace '"kind":"okcancel","title":"Disc change"'
touch "$disc/disk2.id"
xdotool key Return
wait_for_count '"event":"launch-end"' 2
grep -F '"event":"launch","mode":"normal"' "$W_WORK/trace.jsonl" | tail -n 1 | grep -qF 'record_args.exe disc2' ||
  fail "the disc's program was not started"
grep -qx disc2 "$W_WORK/record.txt" || fail "the program did not get its argument"

# A program that is not there: the system's text for error 2 in a plain message box.
click TInstallWindows 40 280
wait_for_trace '"event":"launch-end","outcome":"not-started","error":2'
wait_for_trace '"event":"message"'
sleep 0.5
xdotool key Return

# The component page: the first row comes ticked, a click in the second's check area (the gap
# right of its box, 14 pixels into the list at 19) ticks it too; Install runs both in order,
# each after its notice.
click TInstallWindows 40 250
wait_for_trace '"event":"page","page":2'
sleep 0.5
click TInstallWindows 33 179
sleep 0.3
click TInstallWindows 440 380
wait_for_trace 'record_args.exe second' 30
wait_for_trace '"event":"page","page":1' 20
first=$(line_of 'record_args.exe first')
second=$(line_of 'record_args.exe second')
[ "$first" -gt 0 ] && [ "$first" -lt "$second" ] || fail "the components did not run in order"
[ "$(grep -c '"kind":"delay"' "$W_WORK/trace.jsonl")" -eq 2 ] || fail "one notice per component"
echo "PASS"
