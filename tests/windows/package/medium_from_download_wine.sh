#!/usr/bin/env bash
# A medium made on Windows starts on Windows: the unpacked download's autorun-disc.exe makes a
# medium and its ISO image from a project of its own init, in English and in Japanese; the
# image's files, taken out with xorriso, start their menu under Wine in the user's language,
# and its Exit button ends it.
# Usage: medium_from_download_wine.sh ZIP HOST_BUILD AUTORUN_EXE (inside wine-session.sh)
# AUTORUN_EXE is the build of autorun.exe this machine runs (run-all.sh): where that is the
# 64-bit one, it stands in for the 32-bit program on the medium.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../e2e/lib/wine_launcher.bash"
source "$here/lib.bash"
zip_file=$1 runnable=$3
w_setup "$(dirname "$runnable")" "$2"

while read -r language user_lang suffix title; do
  [ "$suffix" = - ] && suffix=""
  make_download_medium "$zip_file" "$W_WORK" "$language" || fail "making the $language medium under Wine"
  medium="$W_WORK/from-image-$language"
  xorriso -osirrox on -indev "$W_WORK/medium-$language.iso" -extract / "$medium" >/dev/null 2>&1 ||
    fail "$language: xorriso cannot take the files out of the image"
  chmod -R u+w "$medium"
  [ -f "$medium/autorun.exe" ] || fail "$language: the image holds no autorun.exe"
  cp "$runnable" "$medium/autorun.exe"
  start_launcher "$medium" LC_ALL="$user_lang"
  wait_for_trace '"event":"window"'
  expect_trace "\"suffix\":\"$suffix\""
  expect_trace "\"caption\":\"$title\""
  # Exit, init's fourth button (at 20,268 in the window's configured pixels).
  click TInstallWindows 40 278
  wait_for_exit
  [ "$W_STATUS" = 0 ] || fail "$language: autorun.exe ended with $W_STATUS"
  [ "$(tail -n 1 "$W_WORK/trace.jsonl")" = '{"event":"exit"}' ] || fail "$language: the launcher did not exit through its menu"
  echo "$language: the menu came up from the image made under Wine ($title) and ended through Exit"
done <<TABLE
en C.UTF-8 - $DOWNLOAD_EN_TITLE
ja ja_JP.UTF-8 _ja $DOWNLOAD_JA_TITLE
TABLE
echo "PASS"
