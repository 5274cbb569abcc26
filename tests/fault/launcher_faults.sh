#!/usr/bin/env bash
# Fault injection, in pieces that CTest runs side by side.
#   launcher_faults.sh BUILD_DIR FAIL_NTH_LIBRARY FAIL_NEW_LIBRARY calls ERRNO FIRST STEP
# The launcher starts on a test medium with its k-th open, read, pread or mmap failing with
# ERRNO, for k = FIRST, FIRST + STEP, ... until a start-up is left untouched: every run must
# end in the window (error boxes before it are answered), never in a
# signal, an exit or a hang. Each call is named on the output as it is tried.
#   launcher_faults.sh BUILD_DIR FAIL_NTH_LIBRARY FAIL_NEW_LIBRARY allocations
# The k-th large allocation (operator new) fails, for every k of a start-up and its first
# paint: the failure is an error box ("Out of memory."), never an end.
#   launcher_faults.sh BUILD_DIR FAIL_NTH_LIBRARY FAIL_NEW_LIBRARY vanished
# The medium vanishes under a running launcher and every kind of button is clicked: each
# click ends in a dialog or a message, and the launcher goes on.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../e2e/lib/launcher.bash"
e2e_on_own_display "$0" "$@"
e2e_setup "$1"
preload=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
[ -f "$preload" ] || fail "no preload library at $2"
new_preload=$(cd "$(dirname "$3")" && pwd)/$(basename "$3")
[ -f "$new_preload" ] || fail "no preload library at $3"
# Only a hang guard: an idle start-up takes well under a second, a busy machine many times that.
RUN_SECONDS=${AUTORUN_FAULT_RUN_SECONDS:-60}
piece=${4:-}
case "$piece" in
  calls) [ $# -eq 7 ] || fail "usage: $0 BUILD_DIR FAIL_NTH_LIBRARY FAIL_NEW_LIBRARY calls ERRNO FIRST STEP" ;;
  allocations | vanished) ;;
  *) fail "unknown piece '$piece': calls, allocations or vanished" ;;
esac

disc="$E2E_WORK/disc"
{
  cat <<'PROPERTIES'
[ENT]
LauncherTitle=Fault Test Setup
Title=Fault Test
ImageSizeWidth=620
ImageSizeHeight=440
MainImage=main.jpg
SecondImage=second.jpg
AdditionalActionTitle=About
FileNotFoundDiskPromptTitle=Missing
FileNotFoundDiskText= is not on disk
DiskChangeTitle=Change
InstallInsertMsg1=Insert 
InstallInsertMsg2= now
InstallProgressMessage=Installing
ActionTotal=2
Action1=$PWD\one.sh
Text1=One
Description1=The first
Command1=0
DiskVerifyFile1=$PWD\disc.id
Action2=$PWD\two.sh
Text2=Two
Description2=The second
Command2=1
DiskVerifyFile2=$PWD\disc.id
Button1Text=About
Button1Action=[DIALOG]About this disc
Button2Text=Setup
Button2Action=$PWD\setup.sh
Button2DiskVerifyFile=$PWD\disc.id
Button3Text=Components
Button3Action=Action1,Action2
Button4Text=Disc 2
Button4Action=[DISKCHANGE:Disc 2]$PWD\two.sh
Button4DiskVerifyFile=$PWD\disc2.id
Button5Text=Exit
Button5Action=$EXIT$
PROPERTIES
  for i in 1 2 3 4 5 6 7 8 9 10 11; do
    printf 'Button%sLeft=18\nButton%sTop=%s\nButton%sColor=blue\n' "$i" "$i" $((120 + 30 * i)) "$i"
  done
} | make_disc "$disc" ""
printf '#!/bin/sh\nexit 0\n' > "$disc/setup.sh"
chmod +x "$disc/setup.sh"
touch "$disc/disc.id"

# answer_box: presses Return in the visible error or message box, if there is one.
answer_box() {
  local box x y w h
  box=$(xdotool search --onlyvisible --class autorun-message 2>/dev/null | head -n 1)
  [ -n "$box" ] || return 1
  read -r x y w h < <(geometry "$box")
  xdotool mousemove $((x + w / 2)) $((y + 10)) key Return
}

# launcher_alive WHAT: fails when the launcher has ended (by a signal or an exit).
launcher_alive() {
  if ! kill -0 "$LAUNCHER_PID" 2>/dev/null; then
    wait "$LAUNCHER_PID"
    local status=$?
    LAUNCHER_PID=""
    [ "$status" -gt 128 ] && fail "$1: the launcher died of signal $((status - 128))"
    fail "$1: the launcher ended with status $status"
  fi
}

stop_launcher() {
  kill "$LAUNCHER_PID" 2>/dev/null
  wait "$LAUNCHER_PID" 2>/dev/null
  LAUNCHER_PID=""
}

# run_faulted K ERRNO: one start-up with the K-th call failing; true when the call came.
run_faulted() {
  local k=$1 number=$2 deadline=$((SECONDS + RUN_SECONDS))
  rm -f "$E2E_WORK/report"
  # (What the libraries print about the failures goes to a log, not to the test's output.)
  start_launcher "$disc" LD_PRELOAD="$preload" AUTORUN_FAIL_AT="$k" AUTORUN_FAIL_ERRNO="$number" \
    AUTORUN_FAIL_REPORT="$E2E_WORK/report" 2>>"$E2E_WORK/stderr.log"
  # The window shows (the trace may be off: its own file may be the one that failed).
  until [ -n "$(xdotool search --onlyvisible --class TInstallWindows 2>/dev/null)" ]; do
    launcher_alive "call $k failing with errno $number ($(cat "$E2E_WORK/report" 2>/dev/null))"
    [ "$SECONDS" -lt "$deadline" ] || fail "call $k failing with errno $number: no window after $RUN_SECONDS s"
    answer_box || sleep 0.05
  done
  launcher_alive "call $k failing with errno $number"
  stop_launcher
  [ -f "$E2E_WORK/report" ]
}

if [ "$piece" = calls ]; then
  number=$5 first=$6 step=$7
  k=$first
  while echo "errno $number: call $k" && run_faulted "$k" "$number"; do k=$((k + step)); done
  echo "errno $number: calls $first, $((first + step)), ... $((k - step)) failed in turn, each start-up ended in the window"
  [ "$k" -gt 20 ] || fail "the start-up made only $((k - 1)) calls or fewer: is the preload library working?"
  echo "PASS"
  exit 0
fi

# run_allocation_failed K: one start-up and first paint with the K-th large allocation
# failing; true when it came. Error boxes are answered; the launcher must stay.
run_allocation_failed() {
  local k=$1 deadline=$((SECONDS + RUN_SECONDS))
  rm -f "$E2E_WORK/report"
  start_launcher "$disc" LD_PRELOAD="$new_preload" AUTORUN_FAIL_AT="$k" AUTORUN_FAIL_REPORT="$E2E_WORK/report" \
    2>>"$E2E_WORK/stderr.log"
  until [ -n "$(xdotool search --onlyvisible --class TInstallWindows 2>/dev/null)" ]; do
    launcher_alive "allocation $k failing ($(cat "$E2E_WORK/report" 2>/dev/null))"
    [ "$SECONDS" -lt "$deadline" ] || fail "allocation $k failing: no window after $RUN_SECONDS s"
    answer_box || sleep 0.05
  done
  # The pictures are decoded at the first paint: a failure there is reported after it.
  for _ in 1 2 3 4 5 6; do answer_box || sleep 0.1; done
  launcher_alive "allocation $k failing ($(cat "$E2E_WORK/report" 2>/dev/null))"
  stop_launcher
  [ -f "$E2E_WORK/report" ]
}

if [ "$piece" = allocations ]; then
  k=1
  while echo "allocation $k" && run_allocation_failed "$k"; do k=$((k + 1)); done
  echo "$((k - 1)) large allocations failed in turn, each start-up ended in the window and stayed"
  [ "$k" -gt 3 ] || fail "only $((k - 1)) allocations counted: is the preload library working?"
  echo "PASS"
  exit 0
fi

# The medium vanishes under the running launcher (its directory is deleted, so even the
# current directory is gone); then every kind of button is clicked.
count() { grep -cF -- "$1" "$E2E_WORK/trace.jsonl"; }
wait_for_count() {
  for _ in $(seq 1 300); do
    [ "$(count "$1")" -ge "$2" ] && return 0
    sleep 0.05
  done
  fail "fewer than $2 trace lines with: $1"
}
# dialog_button TITLE X Y: clicks at client coordinates of the visible dialog with that title.
dialog_button() {
  local id=""
  for _ in $(seq 1 200); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    [ -n "$id" ] && break
    sleep 0.05
  done
  [ -n "$id" ] || fail "no dialog titled $1"
  click "$id" "$2" "$3"
}

start_launcher "$disc"
wait_for_trace '"event":"window"'
window=$(visible_window TInstallWindows)
rm -rf "$disc"

click "$window" 40 160  # About: an information text needs no medium
wait_for_count '"kind":"info"' 1
dialog_button About 210 295
wait_for_count '"event":"dialog-result","kind":"info"' 1

click "$window" 40 190  # Setup: its verification file is gone with the medium
wait_for_count '"kind":"retrycancel"' 1
dialog_button Missing 263 288
wait_for_count '"event":"dialog-result","kind":"retrycancel"' 1

click "$window" 40 220  # Components, then Install: the first component's file is gone
wait_for_count '"event":"page","page":2' 1
click "$window" 430 380
wait_for_count '"kind":"retrycancel"' 2
dialog_button Missing 263 288
wait_for_count '"event":"dialog-result","kind":"retrycancel"' 2

click "$window" 40 250  # Disc 2: asked for, then cancelled
wait_for_count '"kind":"okcancel"' 1
dialog_button Change 263 288
wait_for_count '"event":"dialog-result","kind":"okcancel"' 1

launcher_alive "clicks on a vanished medium"
grep -qF '"event":"error"' "$E2E_WORK/trace.jsonl" && fail "an error box on the vanished medium"
stop_launcher
echo "PASS"
