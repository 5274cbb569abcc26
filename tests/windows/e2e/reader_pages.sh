#!/usr/bin/env bash
# autorun.exe under Wine read and driven as a screen reader does, through MSAA from another
# process: the component page as its heading, a list with one item per component (ticked rows
# checked, the current one selected), its texts and its buttons; a row ticked, Install and Back
# pressed through the tree; a dialog's message and buttons, and the events a reader follows as
# the page changes, a row is ticked and the focus moves into a dialog and back; then the same
# page in Japanese, names and action names.
# Usage: reader_pages.sh WINDOWS_BUILD HOST_BUILD
set -uo pipefail
source "$(dirname "$0")/lib/wine_launcher.bash"
w_setup "$1" "$2"
cp "$W_BUILD/tests/windows/read_accessible.exe" "$W_WORK/"

disc="$W_WORK/disc"
properties() {
  cat <<'PROPERTIES'
[ENT]
ImageSizeWidth=620
ImageSizeHeight=440
MainImage=main.jpg
SecondImage=second.jpg
OKButtonText=OK
CancelButtonText=Cancel
InstallProgressMessage=Installing
ActionTotal=2
Action1=$PWD\record_args.exe program
Command1=0
DiskVerifyFile1=$PWD\autorun.exe
Action2=$PWD\record_args.exe viewer
Command2=0
DiskVerifyFile2=$PWD\autorun.exe
AdditionalActionTitle=About
Button1Action=Action1,Action2
Button2Action=[DIALOG]Made with care
PROPERTIES
  for i in $(seq 1 11); do printf 'Button%dLeft=18\nButton%dTop=%d\nButton%dColor=0\n' "$i" "$i" $((120 + 30 * i)) "$i"; done
}
{ properties
  cat <<'TEXTS'
LauncherTitle=Reader Pages
Text1=Program
Description1=The program itself
Text2=Viewer
Description2=Reads the manuals
InstallDialiogTitle=Choose what to install
InstallDialiogComponentInfo=About the component
InstallDialiogInstallButton=Install
InstallDialiogCancelButton=Back
Button1Text=Components
Button1ToolTip=Pick and install
Button2Text=About
TEXTS
} | make_disc "$disc" ""

reader() { wine "$W_WORK/read_accessible.exe" "$@" </dev/null 2>&1 | tr -d '\r'; }
# child NAME: the child id of the client area's child of that name.
child() { reader TInstallWindows | grep -v '^ ' | grep -n "^$1|" | head -n 1 | cut -d: -f1; }
# until_read EXPECTED ARGS...: reads until the client reads EXPECTED (a press is handled once
# the client's call has returned).
until_read() {
  local expected=$1 got=""; shift
  for _ in $(seq 1 50); do got=$(reader "$@"); [ "$got" = "$expected" ] && return 0; sleep 0.2; done
  fail "read $*:"$'\n'"$got"$'\n'"--- expected:"$'\n'"$expected"
}
launched() { grep -F '"event":"launch"' "$W_WORK/trace.jsonl" | grep -o '"command":"[^"]*' | sed 's/.* //' | tr '\n' ' '; }

start_launcher "$disc"
wait_for_trace '"event":"window"'
# Straight into the file: a pipe would hold the lines back.
wine "$W_WORK/read_accessible.exe" events 600 </dev/null > "$W_WORK/events.txt" 2>&1 &
watcher=$!
events() { tr -d '\r' < "$W_WORK/events.txt"; }
for _ in $(seq 1 100); do events | grep -q watching && break; sleep 0.1; done
# heard START: waits for an event line that starts with START (its node as read when the
# reader got the event).
heard() {
  for _ in $(seq 1 100); do events | grep -q -- "^$1" && return 0; sleep 0.1; done
  kill "$watcher" 2>/dev/null
  fail "no event: $1"$'\n'"$(events)"
}

# The component page, opened through the tree.
reader press TInstallWindows 1 >/dev/null || fail "no default action on Components"
wait_for_trace '"event":"page","page":2'
until_read "Reader Pages||client||100004
  Choose what to install||static text||40
  Choose what to install||list||100000
    Program||list item|Uncheck|300012
    Viewer||list item|Check|300000
  About the component||static text||40
  Install||push button|Press|100000
  Back||push button|Press|100000" tree TInstallWindows

# Viewer ticked, Program cleared, through the tree: the list says so, and the description
# follows the row as it does for the keys.
reader press TInstallWindows 2.2 >/dev/null || fail "no default action on the second row"
for _ in $(seq 1 50); do reader tree TInstallWindows | grep -qxF "    Viewer||list item|Uncheck|300012" && break; sleep 0.2; done
reader press TInstallWindows 2.1 >/dev/null || fail "no default action on the first row"
until_read "Reader Pages||client||100004
  Choose what to install||static text||40
  Choose what to install||list||100000
    Program||list item|Check|300002
    Viewer||list item|Uncheck|300010
  About the component||static text||40
  The program itself||static text||40
  Install||push button|Press|100000
  Back||push button|Press|100000" tree TInstallWindows
heard "state|ListBox|2|Viewer||list item|Uncheck|"
heard "state|ListBox|1|Program||list item|Check|"
heard "reorder|TInstallWindows|0|Reader Pages||client||100004"

reader press TInstallWindows "$(child Install)" >/dev/null || fail "no default action on Install"
wait_for_count '"event":"launch-end"' 1
[ "$(launched)" = "viewer " ] || fail "Install ran: $(launched)"
heard "dialog-start|TDialogForm|0|"

# Back through the tree.
wait_for_count '"event":"page","page":1' 2
reader press TInstallWindows 1 >/dev/null || fail "no default action on Components"
wait_for_count '"event":"page","page":2' 2
reader press TInstallWindows "$(child Back)" >/dev/null || fail "no default action on Back"
wait_for_count '"event":"page","page":1' 3
until_read "Components|Pick and install|push button|Press|100000
About||push button|Press|100000" TInstallWindows

# A dialog opened by keys: the reader is told it opened and that OK has the focus, reads its
# message, presses OK through the tree, and hears the focus back on About.
window=$(xdotool search --onlyvisible --name '^Reader Pages$' | head -n 1)
[ -n "$window" ] || fail "no X window for the launcher"
xdotool windowfocus "$window"
sleep 0.7
xdotool key --delay 100 Tab Tab Return
wait_for_trace '"event":"dialog","kind":"info"'
until_read "About||dialog||100000
  Made with care||static text||40
  OK||push button|Press|100004" tree TDialogForm
heard "dialog-start|TDialogForm|0|About||dialog||100000"
if reader press TInstallWindows 1 >/dev/null; then fail "a press behind the dialog was taken"; fi
heard "focus|TDialogForm|2|OK||push button|Press|100004"
reader press TDialogForm 2 >/dev/null || fail "no default action on OK"
wait_for_trace '"event":"dialog-result","kind":"info"'
heard "dialog-end|TDialogForm|0|About||dialog|"
heard "focus|TInstallWindows|2|About||push button|Press|100004"
kill "$watcher" 2>/dev/null
wait "$watcher" 2>/dev/null
expect_no_trace '"command":"program"'
[ "$(grep -c '"event":"page","page":2' "$W_WORK/trace.jsonl")" = 2 ] || fail "the component page opened behind the dialog"
[ -z "${AUTORUN_SHOW_READER:-}" ] || events  # what a reader heard, for a person to read

# In Japanese: the names as shown and the action names in the user's language.
wine taskkill /f /im autorun.exe </dev/null >/dev/null 2>&1
wait "$W_PID" 2>/dev/null
japanese="$W_WORK/japanese"
{ properties
  iconv -f UTF-8 -t CP932 <<'TEXTS'
LauncherTitle=読み上げ
Text1=本体
Text2=ビューア
InstallDialiogTitle=インストールするもの
InstallDialiogInstallButton=インストール
InstallDialiogCancelButton=戻る
Button1Text=コンポーネント
Button2Text=情報
TEXTS
} | make_disc "$japanese" "_ja"
start_launcher "$japanese" LC_ALL=ja_JP.UTF-8
wait_for_trace '"event":"window"'
until_read "コンポーネント||push button|押す|100000
情報||push button|押す|100000" TInstallWindows
reader press TInstallWindows 1 >/dev/null || fail "no default action on the Japanese Components"
wait_for_trace '"event":"page","page":2'
until_read "読み上げ||client||100004
  インストールするもの||static text||40
  インストールするもの||list||100000
    本体||list item|チェックを外す|300012
    ビューア||list item|チェックする|300000
  インストール||push button|押す|100000
  戻る||push button|押す|100000" tree TInstallWindows
echo "PASS"
