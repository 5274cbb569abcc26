#!/usr/bin/env bash
# The thread locale and the ANSI code page as Wine gives them for LC_ALL, and the launcher on a
# Japanese medium: the Japanese properties entry and character set 128.
# Usage: locale.sh WINDOWS_BUILD HOST_BUILD
set -uo pipefail
source "$(dirname "$0")/lib/wine_launcher.bash"
w_setup "$1" "$2"

for pair in "ja_JP.UTF-8:411 932" "de_DE.UTF-8:407 1252" "C:409 1252"; do
  got=$(LC_ALL=${pair%%:*} probe locale)
  [ "$got" = "${pair#*:}" ] || fail "LC_ALL=${pair%%:*}: $got, not ${pair#*:}"
done

disc="$W_WORK/disc"
{ printf '[ENT]\nLauncherTitle=\x83\x65\x83\x58\x83\x67\nImageSizeWidth=620\nImageSizeHeight=440\nActionTotal=0\n'
  printf 'Button1Text=\x83\x43\x83\x93\x83\x58\x83\x67\x81\x5B\x83\x8B\nButton1Action=$EXIT$\nButton1Left=18\nButton1Top=150\nButton1Color=blue\n'
  spare_buttons 2; } | make_disc "$disc" "_ja"
start_launcher "$disc" LC_ALL=ja_JP.UTF-8
wait_for_trace '"event":"window"'
expect_trace '"language":17,"suffix":"_ja","charset":128'
expect_trace '"caption":"テスト"'
echo "PASS"
