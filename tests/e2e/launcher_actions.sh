#!/usr/bin/env bash
# The launcher's actions driven by real input: a disc change (OK, the not-found prompt, the
# second disc appearing, Retry, the disc then believed to be in the drive), a component
# install (two components ticked, each after its timed notice, run in slot order in a
# terminal), and a ticked "$EXIT$" that ends the launcher.  Usage: launcher_actions.sh BUILD_DIR
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/launcher.bash"
e2e_on_own_display "$0" "$@"
e2e_setup "$1"

disc="$E2E_WORK/disc"
{
  cat <<'PROPERTIES'
[ENT]
LauncherTitle=Actions Test
Title=Actions
ImageSizeWidth=620
ImageSizeHeight=440
MainImage=main.jpg
SecondImage=second.jpg
DiskChangeTitle=Change disc
InstallInsertMsg1=Insert<br>
InstallInsertMsg2=<br>now
FileNotFoundDiskPromptTitle=Missing
FileNotFoundDiskText=<br>is missing. Insert the Disk.
InstallProgressMessage=Installing
OKButtonText=OK
RetryButtonText=Retry
CancelButtonText=Cancel
InstallDialiogInstallButton=Install
InstallDialiogCancelButton=Back
ActionTotal=3
Action1=tools/component.sh first
Text1=First
Description1=The first
Command1=1
DiskVerifyFile1=first.pkg
Action2=tools/component.sh second
Text2=Second
Description2=The second
Command2=True
DiskVerifyFile2=second.pkg
Action3=$EXIT$
Text3=Leave
Command3=0
Button1Text=Second disc
Button1Action=[DISKCHANGE:Disc 2]$PWD\disc2\run.sh from-disc-2
Button1DiskVerifyFile=$PWD\disc2\disc2.id
Button2Text=Components
Button2Action=Action1,Action2,Action3
PROPERTIES
  for i in $(seq 1 11); do printf 'Button%dLeft=18\nButton%dTop=%d\nButton%dColor=blue\n' "$i" "$i" $((120 + 30 * i)) "$i"; done
} | make_disc "$disc" ""

mkdir -p "$disc/tools" "$disc/disc2"
cat > "$disc/tools/component.sh" <<'SCRIPT'
#!/bin/sh
echo "$*" >> "$(dirname "$0")/../components.txt"
SCRIPT
cat > "$disc/term.sh" <<'SCRIPT'
#!/bin/sh
# Stands for a terminal emulator: records how it was asked to run a program, then runs it.
echo "$*" >> "$(dirname "$0")/terminal.txt"
[ "$1" = "-e" ] && shift
exec "$@"
SCRIPT
cat > "$disc/disc2/run.sh" <<'SCRIPT'
#!/bin/sh
echo "$*" > "$(dirname "$0")/../ran-from-disc-2.txt"
SCRIPT
chmod +x "$disc/tools/component.sh" "$disc/term.sh" "$disc/disc2/run.sh"
touch "$disc/first.pkg" "$disc/second.pkg"

# dialog_button TITLE X Y: clicks at client coordinates of the visible dialog with that title.
dialog_button() {
  local id=""
  for _ in $(seq 1 200); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || fail "no dialog titled $1"
  click "$id" "$2" "$3"
}
count() { grep -cF -- "$1" "$E2E_WORK/trace.jsonl"; }
wait_for_count() {
  for _ in $(seq 1 300); do
    [ "$(count "$1")" -ge "$2" ] && return 0
    sleep 0.1
  done
  fail "fewer than $2 trace lines with: $1"
}

start_launcher "$disc" TERMINAL="$disc/term.sh"
wait_for_trace '"event":"window"'
window=$(visible_window TInstallWindows)

# The second disc is asked for; OK; it is still missing, so the not-found prompt names it.
click "$window" 40 160
wait_for_trace '"kind":"okcancel"'
expect_trace '{"event":"dialog","kind":"okcancel","title":"Change disc","text":"Insert\n\rDisc 2\n\rnow"}'
dialog_button "Change disc" 187 288
wait_for_trace '"kind":"retrycancel"'
expect_trace "{\"event\":\"dialog\",\"kind\":\"retrycancel\",\"title\":\"Missing\",\"text\":\"$disc\\\\disc2\\\\disc2.id\\n\\ris missing. Insert the Disc 2.\"}"
# The disc arrives; Retry runs the action from the second disc.
touch "$disc/disc2/disc2.id"
dialog_button "Missing" 187 288
wait_for_trace '"event":"launch-end"'
expect_trace "\"argv\":[\"$disc/disc2/run.sh\",\"from-disc-2\"]"
[ "$(cat "$disc/ran-from-disc-2.txt" 2>/dev/null)" = "from-disc-2" ] || fail "the program of disc 2 did not run"

# Disc 2 is now believed to be in the drive: when its file goes missing again, no OK/Cancel
# prompt, straight to the not-found prompt naming Disc 2; Cancel ends the action.
rm "$disc/disc2/disc2.id"
click "$window" 40 160
wait_for_count '"kind":"retrycancel"' 2
[ "$(count '"event":"dialog","kind":"okcancel"')" = 1 ] || fail "asked for a disc believed to be in the drive"
dialog_button "Missing" 263 288
wait_for_count '"event":"dialog-result","kind":"retrycancel","result":2' 1

# The component page: row 0 is ticked; tick row 1 in its check box; Install runs slot 0 then
# slot 1, each after a five-second notice, each in a terminal with its package as last argument.
click "$window" 40 190
wait_for_trace '{"event":"page","page":2}'
click "$window" 24 $((160 + 13 + 6))
click "$window" 430 380
wait_for_count '"event":"launch-end"' 3
expect_trace '{"event":"dialog","kind":"delay","title":"Actions","text":"Installing\n\r\n\rFirst"}'
expect_trace '{"event":"dialog","kind":"delay","title":"Actions","text":"Installing\n\r\n\rSecond"}'
expect_trace "{\"event\":\"launch\",\"mode\":\"console\",\"command\":\"$disc\\\\tools\\\\component.sh first first.pkg\""
[ "$(cat "$disc/components.txt")" = "$(printf 'first first.pkg\nsecond second.pkg')" ] \
  || fail "components ran as: $(cat "$disc/components.txt")"
[ "$(head -n 1 "$disc/terminal.txt")" = "-e $disc/tools/component.sh first first.pkg" ] \
  || fail "terminal asked with: $(head -n 1 "$disc/terminal.txt")"
wait_for_count '{"event":"page","page":1}' 2

# Opening the page again ticks only row 0; untick it, tick "Leave": Install ends the launcher.
click "$window" 40 190
wait_for_count '{"event":"page","page":2}' 2
click "$window" 24 $((160 + 6))
click "$window" 24 $((160 + 26 + 6))
click "$window" 430 380
wait_for_exit
status=$LAUNCHER_STATUS
[ "$status" = 0 ] || fail "the launcher ended with $status"
[ "$(count '"event":"launch"')" = 3 ] || fail "a component ran after the exit was ticked"
[ "$(tail -n 1 "$E2E_WORK/trace.jsonl")" = '{"event":"exit"}' ] || fail "last trace line: $(tail -n 1 "$E2E_WORK/trace.jsonl")"
echo "PASS"
