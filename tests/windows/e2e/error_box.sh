#!/usr/bin/env bash
# autorun.exe under Wine on a broken configuration: the creation sequence stops at the value
# that is not a number, the error box shows the conversion error with its full stop and the
# title as caption, and the window is shown all the same. Usage: error_box.sh WINDOWS_BUILD HOST_BUILD
set -uo pipefail
source "$(dirname "$0")/lib/wine_launcher.bash"
w_setup "$1" "$2"

disc="$W_WORK/disc"
make_disc "$disc" "" <<'PROPERTIES'
[ENT]
LauncherTitle=Broken Setup
ActionTotal=0
ImageSizeWidth=620
PROPERTIES

start_launcher "$disc"
wait_for_trace '"event":"error","text":"'"''"' is not a valid integer value."'
# The box is the system's message box (window class #32770); the window waits for it.
client_origin '#32770' >/dev/null
expect_no_trace '"event":"window"'
probe close '#32770'
wait_for_trace '"event":"window","caption":"Broken Setup"'
echo "PASS"
