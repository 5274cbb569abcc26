#!/usr/bin/env bash
# autorun.exe under Wine, read and pressed as a screen reader does while a dialog is open: the
# menu buttons behind it are unavailable, and pressing one starts nothing, neither at once nor
# when the dialog has closed; after it, they are available and press again.
# Usage: reader_behind_dialog.sh WINDOWS_BUILD HOST_BUILD
set -uo pipefail
source "$(dirname "$0")/lib/wine_launcher.bash"
w_setup "$1" "$2"
cp "$W_BUILD/tests/windows/read_accessible.exe" "$W_WORK/"

disc="$W_WORK/disc"
{ cat <<'PROPERTIES'
[ENT]
LauncherTitle=Reader Test
Title=Reader
ImageSizeWidth=620
ImageSizeHeight=440
MainImage=main.jpg
SecondImage=second.jpg
OKButtonText=OK
CancelButtonText=Cancel
ActionTotal=0
AdditionalActionTitle=About
Button1Text=Run
Button1Action=$PWD\record_args.exe run
Button1DiskVerifyFile=$PWD\autorun.exe
Button2Text=About
Button2Action=[DIALOG]hello
PROPERTIES
  for i in $(seq 1 11); do printf 'Button%dLeft=18\nButton%dTop=%d\nButton%dColor=0\n' "$i" "$i" $((120 + 30 * i)) "$i"; done
} | make_disc "$disc" ""

reader() { wine "$W_WORK/read_accessible.exe" "$@" </dev/null 2>&1 | tr -d '\r'; }
# NAME|STATE of each button, the state without its focused and hot bits (where the pointer is).
states() {
  reader TInstallWindows | while IFS='|' read -r name _ _ _ state; do
    printf '%s|%x ' "$name" $((0x$state & ~0x84))
  done
}

start_launcher "$disc"
wait_for_trace '"event":"window"'
[ "$(states)" = "Run|100000 About|100000 " ] || fail "states before the dialog: $(states)"

reader press TInstallWindows 2 >/dev/null || fail "no default action on About"
wait_for_trace '"event":"dialog","kind":"info"'
# 1: unavailable.
[ "$(states)" = "Run|1 About|1 " ] || fail "states behind the dialog: $(states)"
if reader press TInstallWindows 1 >/dev/null; then fail "a press behind the dialog was taken"; fi
sleep 1
expect_no_trace '"event":"launch"'

# Closed, the dialog leaves nothing queued behind it.
window=$(xdotool search --onlyvisible --name '^About$' | head -n 1)
[ -n "$window" ] || fail "no X window for the dialog"
xdotool windowfocus "$window" key Return
wait_for_trace '"event":"dialog-result","kind":"info"'
sleep 1
expect_no_trace '"event":"launch"'
[ "$(states)" = "Run|100000 About|100000 " ] || fail "states after the dialog: $(states)"

reader press TInstallWindows 1 >/dev/null || fail "no default action on Run after the dialog"
wait_for_count '"event":"launch-end"' 1
echo "PASS"
