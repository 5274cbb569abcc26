#!/usr/bin/env bash
# autorun.exe on a medium with the default language's entry only: a German user gets that
# entry (a fallback) and the window without an error box. From a folder whose name code page
# 1252 cannot spell, the launcher enters it by its short name: the window without an error box,
# and a $PWD action starts and gets its argument. (C.UTF-8: Wine maps the folder's name through
# the Unix locale, and this machine may have no other UTF-8 one.)
# Usage: languages_and_folders.sh WINDOWS_BUILD HOST_BUILD
set -uo pipefail
source "$(dirname "$0")/lib/wine_launcher.bash"
w_setup "$1" "$2"

properties() {
  printf '[ENT]\nLauncherTitle=Default Setup\nImageSizeWidth=620\nImageSizeHeight=440\nMainImage=main.jpg\n'
  printf 'SecondImage=second.jpg\nActionTotal=0\n'
  printf 'Button1Text=Run\nButton1Action=$PWD\\record_args.exe $PWD\\autorun.inf\nButton1DiskVerifyFile=$PWD\\autorun.exe\n'
  printf 'Button1Left=18\nButton1Top=150\nButton1Color=blue\n'
  spare_buttons 2
}

disc="$W_WORK/disc"
properties | make_disc "$disc" ""
start_launcher "$disc" LC_ALL=de_DE.UTF-8
wait_for_trace '"event":"window"'
expect_trace '"language":7,"suffix":"_de"'
expect_trace '"entry":"com/zelmont/integration/tools/launcher/launcher_windows.properties","fallback":true'
expect_trace '"caption":"Default Setup"'
expect_no_trace '"event":"error"'
kill "$W_PID" 2>/dev/null; wait_for_exit

folder="$W_WORK/ДИСК"
properties | make_disc "$folder" ""
start_launcher "$folder" LC_ALL=C.UTF-8 AUTORUN_RECORD="$(winpath "$W_WORK/record.txt")"
wait_for_trace '"event":"window"'
expect_no_trace '"event":"error"'
expect_trace '"caption":"Default Setup"'
click TInstallWindows 40 160
wait_for_trace '"event":"launch-end"'
expect_trace '"outcome":"started"'
argument=$(tr -d '\r' < "$W_WORK/record.txt" 2>/dev/null | sed -n 3p)
case "$argument" in
  *'?'*|'') fail "record_args.exe got '$argument'" ;;
  *'\autorun.inf') ;;
  *) fail "record_args.exe got '$argument'" ;;
esac
kill "$W_PID" 2>/dev/null; wait_for_exit
echo "PASS"
