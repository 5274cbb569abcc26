#!/usr/bin/env bash
# File names in the medium's language: a German medium (code page 1252) and a Japanese one
# (code page 932, with "\" as the second byte of some characters), each in a folder with a
# non-ASCII name, whose button checks a non-ASCII verification file and runs a script in a
# non-ASCII folder: the check passes, the script starts and gets its argument in UTF-8, and
# the trace shows the names as they are.
# Usage: launcher_file_names.sh BUILD_DIR
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/launcher.bash"
e2e_on_own_display "$0" "$@"
e2e_setup "$1"

# run_medium NAME LANG CODEPAGE SUFFIX FOLDER VERIFY ARGUMENT: all names in UTF-8.
run_medium() {
  local name=$1 lang=$2 codepage=$3 suffix=$4 folder=$5 verify=$6 argument=$7
  local disc="$E2E_WORK/$name"
  {
    cat <<PROPERTIES
[ENT]
LauncherTitle=Names
ImageSizeWidth=620
ImageSizeHeight=440
MainImage=main.jpg
SecondImage=second.jpg
ActionTotal=0
Button1Text=Run
Button1Action=\$PWD\\$folder\\run.sh $argument
Button1DiskVerifyFile=\$PWD\\$verify
Button2Text=Exit
Button2Action=\$EXIT\$
PROPERTIES
    for i in 1 2 3 4 5 6 7 8 9 10 11; do
      printf 'Button%sLeft=18\nButton%sTop=%s\nButton%sColor=blue\n' "$i" "$i" $((120 + 30 * i)) "$i"
    done
  } | iconv -f UTF-8 -t "$codepage" | make_disc "$disc" "$suffix"
  mkdir -p "$disc/$folder"
  printf '#!/bin/sh\nprintf "%%s" "$1" > "$(dirname "$0")/../received.txt"\n' > "$disc/$folder/run.sh"
  chmod +x "$disc/$folder/run.sh"
  touch "$disc/$verify"

  start_launcher "$disc" LANG="$lang" LC_ALL= LC_MESSAGES= AUTORUN_CODEPAGE=
  wait_for_trace '"event":"window"'
  local window
  window=$(visible_window TInstallWindows)
  click "$window" 40 160
  wait_for_trace '"event":"launch-end"'
  expect_trace "{\"event\":\"disc_check\",\"path\":\"$disc\\\\$verify\",\"passed\":true}"
  expect_trace "\"argv\":[\"$disc/$folder/run.sh\",\"$argument\"]"
  expect_trace '"outcome":"started"'
  [ "$(cat "$disc/received.txt" 2>/dev/null)" = "$argument" ] || fail "$name: the script got '$(cat "$disc/received.txt" 2>/dev/null)'"
  click "$window" 40 190
  wait_for_exit
}

run_medium "Produkt-Übersicht" de_DE.UTF-8 CP1252 _de "Werkzeuge-Größe" "Über.id" "Größe"
run_medium "製品 ディスク" ja_JP.UTF-8 CP932 _ja "表示" "ソ.id" "能力"
echo "PASS"
