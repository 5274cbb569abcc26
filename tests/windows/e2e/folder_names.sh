#!/usr/bin/env bash
# autorun.exe in a medium folder whose name has a blank, with a program planted where a line
# cut at the blank leads ("sp.exe" beside "sp ace"): a $PWD action and a command on the medium
# (a component in command mode) both start the medium's program with their words.
# Usage: folder_names.sh WINDOWS_BUILD HOST_BUILD
set -uo pipefail
source "$(dirname "$0")/lib/wine_launcher.bash"
w_setup "$1" "$2"

disc="$W_WORK/sp ace"
{ cat <<'PROPERTIES'
[ENT]
LauncherTitle=Folder Test
Title=Folder
ImageSizeWidth=620
ImageSizeHeight=440
MainImage=main.jpg
SecondImage=second.jpg
InstallProgressMessage=Installing
ActionTotal=1
Action1=record_args.exe command
Text1=Component one
Description1=The first
Command1=1
DiskVerifyFile1=$PWD\autorun.exe
InstallDialiogTitle=Pick
InstallDialiogComponentInfo=About
InstallDialiogInstallButton=Install
InstallDialiogCancelButton=Back
Button1Text=Token
Button1Action=$PWD\record_args.exe token
Button1DiskVerifyFile=$PWD\autorun.exe
Button1Left=18
Button1Top=150
Button1Color=blue
Button2Text=Components
Button2Action=Action1
Button2DiskVerifyFile=$PWD\autorun.exe
Button2Left=18
Button2Top=180
Button2Color=blue
PROPERTIES
  spare_buttons 3; } | make_disc "$disc" ""
cp "$W_BUILD/tests/windows/true.exe" "$W_WORK/sp.exe"
export AUTORUN_RECORD
AUTORUN_RECORD=$(winpath "$W_WORK/record.txt")

start_launcher "$disc"
wait_for_trace '"event":"window"'

click TInstallWindows 40 160
wait_for_trace '"event":"launch-end","outcome":"started"'
sed -n 3p "$W_WORK/record.txt" 2>/dev/null | tr -d '\r' | grep -qx token || fail "the \$PWD action did not start the medium's program"
rm -f "$W_WORK/record.txt"

click TInstallWindows 40 190
wait_for_trace '"event":"page","page":2'
sleep 0.5
click TInstallWindows 440 380
wait_for_count '"event":"launch-end","outcome":"started"' 2 30
[ "$(sed -n 3p "$W_WORK/record.txt" 2>/dev/null | tr -d '\r')" = command ] ||
  fail "the command on the medium did not start the medium's program: $(cat "$W_WORK/record.txt" 2>/dev/null)"
echo "PASS"
