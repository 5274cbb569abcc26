#!/usr/bin/env bash
# A Japanese user: the launcher loads the "_ja" texts (Shift-JIS), hands character set 128 on,
# and shows its caption and an information dialog in Japanese.
# Usage: launcher_japanese.sh BUILD_DIR
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/launcher.bash"
e2e_on_own_display "$0" "$@"
e2e_setup "$1"

disc="$E2E_WORK/disc"
{
  cat <<'PROPERTIES'
[ENT]
LauncherTitle=テスト セットアップ
ImageSizeWidth=620
ImageSizeHeight=440
MainImage=main.jpg
SecondImage=second.jpg
ActionTotal=0
AdditionalActionTitle=情報
OKButtonText=了解
Button1Text=ご案内
Button1Action=[DIALOG]こんにちは
Button1DiskVerifyFile=$PWD\autorun.inf
Button2Text=終了
Button2Action=$EXIT$
PROPERTIES
  for i in 1 2 3 4 5 6 7 8 9 10 11; do
    printf 'Button%sLeft=18\nButton%sTop=%s\nButton%sColor=blue\n' "$i" "$i" $((120 + 30 * i)) "$i"
  done
} | iconv -f UTF-8 -t CP932 | make_disc "$disc" "_ja"

start_launcher "$disc" LANG=ja_JP.UTF-8 LC_ALL= LC_MESSAGES= AUTORUN_CODEPAGE=
wait_for_trace '"event":"window"'
expect_trace '{"event":"config","edition":"ENT","language":17,"suffix":"_ja","charset":128,"table":'
expect_trace '"caption":"テスト セットアップ"'
window=$(visible_window TInstallWindows)
[ "$(xdotool getwindowname "$window")" = "テスト セットアップ" ] || fail "caption: $(xdotool getwindowname "$window")"

click "$window" 40 160
wait_for_trace '{"event":"dialog","kind":"info","title":"情報","text":"こんにちは"}'
dialog=""
for _ in $(seq 1 100); do
  dialog=$(xdotool search --onlyvisible --class autorun-launcher 2>/dev/null | head -n 1)
  [ -n "$dialog" ] && break
  sleep 0.1
done
[ -n "$dialog" ] || fail "the information dialog is not shown"
[ "$(xdotool getwindowname "$dialog")" = "情報" ] || fail "dialog caption: $(xdotool getwindowname "$dialog")"
read -r x y w h < <(geometry "$dialog")
xdotool mousemove $((x + 20)) $((y + 150)) key Return
wait_for_trace '{"event":"dialog-result","kind":"info","result":1}'

click "$window" 40 190
wait_for_exit
status=$LAUNCHER_STATUS
[ "$status" = 0 ] || fail "the launcher ended with $status"
echo "PASS"
