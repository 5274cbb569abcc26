#!/usr/bin/env bash
# A Japanese user's screen reader: the window, the buttons and their tooltips in Japanese from
# the "_ja" texts (Shift-JIS), the press action named in Japanese; an information dialog's
# title, message and button too.  Usage: launcher_screen_reader_japanese.sh BUILD_DIR
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/launcher.bash"
source "$here/lib/reader_bus.bash"
e2e_on_own_display "$0" "$@"
e2e_on_reader_bus "$0" "$@"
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
Button1ToolTip=案内を表示します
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
wait_for_trace '{"event":"reader","bus":true,"plugin":true,"started":true,'
probe tree > "$E2E_WORK/menu.tree" || fail "the probe could not read the tree"
diff -u - "$E2E_WORK/menu.tree" >&2 <<'TREE' || fail "the Japanese menu differs"
application 'autorun-launcher' [insensitive]
  frame 'テスト セットアップ' [active focusable showing]
    push button 'ご案内' desc='案内を表示します' action=press/押す [focusable showing]
    push button '終了' action=press/押す [focusable showing]
TREE

probe press ご案内 || fail "the press on the first button was refused"
wait_for_trace '{"event":"dialog","kind":"info","title":"情報","text":"こんにちは"}'
for _ in $(seq 1 100); do
  probe tree > "$E2E_WORK/dialog.tree"
  grep -qF "dialog '情報'" "$E2E_WORK/dialog.tree" && break
  sleep 0.1
done
diff -u - <(sed -n '/^  dialog/,$p' "$E2E_WORK/dialog.tree") >&2 <<'TREE' || fail "the Japanese dialog differs"
  dialog '情報' [active focusable showing]
    label 'こんにちは' [showing]
    push button '了解' action=press/押す [focusable focused showing]
TREE
probe press 了解 || fail "the press on the dialog's button was refused"
wait_for_trace '{"event":"dialog-result","kind":"info","result":1}'

probe press 終了 || fail "the press on the last button was refused"
wait_for_exit
[ "$LAUNCHER_STATUS" = 0 ] || fail "the launcher ended with $LAUNCHER_STATUS"
echo "PASS"
