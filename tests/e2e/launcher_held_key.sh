#!/usr/bin/env bash
# A key pressed on a button whose program runs a while: the program runs once for each fresh
# press made after it ended, never for the server's repeats of a held key (during the run or
# after it) nor for presses made while it ran; a click made while it ran still takes effect
# after it. Counted as runs of a real program.  Usage: launcher_held_key.sh BUILD_DIR
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/launcher.bash"
e2e_on_own_display "$0" "$@"
e2e_setup "$1"

disc="$E2E_WORK/disc"
{
  cat <<'PROPERTIES'
[ENT]
LauncherTitle=Held Key
ImageSizeWidth=620
ImageSizeHeight=440
MainImage=main.jpg
SecondImage=second.jpg
ActionTotal=0
Button1Text=Slow
Button1Action=$PWD\slow.sh
Button1DiskVerifyFile=$PWD\slow.sh
Button2Text=Mark
Button2Action=$PWD\mark.sh
Button2DiskVerifyFile=$PWD\mark.sh
PROPERTIES
  for i in $(seq 1 11); do printf 'Button%dLeft=18\nButton%dTop=%d\nButton%dColor=0\n' "$i" "$i" $((120 + 30 * i)) "$i"; done
} | make_disc "$disc" ""
# The slow program runs until the test lets it end (touching "end"), so that what the keys do
# during its run and after it does not depend on the machine's speed.
cat > "$disc/slow.sh" <<SCRIPT
#!/bin/sh
echo slow >> "$disc/ran.txt"
for _ in \$(seq 1 1200); do [ -e "$disc/end" ] && break; sleep 0.05; done
rm -f "$disc/end"
SCRIPT
printf '#!/bin/sh\necho mark >> "%s"\n' "$disc/ran.txt" > "$disc/mark.sh"
chmod +x "$disc/slow.sh" "$disc/mark.sh"

ran() { tr '\n' ' ' < "$disc/ran.txt" 2>/dev/null; }
# at_least TEXT FILE N: FILE has N lines or more with TEXT.
at_least() { [ "$(grep -cF -- "$1" "$2" 2>/dev/null)" -ge "$3" ] 2>/dev/null; }
# poll FAILURE COMMAND...: waits (up to 60 s) until COMMAND succeeds, else fails with FAILURE.
poll() {
  local failure=$1
  shift
  for _ in $(seq 1 600); do
    "$@" && return 0
    sleep 0.1
  done
  fail "$failure: $(ran)"
}
slow_started() { poll "button 1 did not start (run $1)" at_least slow "$disc/ran.txt" "$1"; }
wait_marks() { poll "button 2 did not run a ${1}th time" at_least mark "$disc/ran.txt" "$1"; }
# end_slow: lets the slow program end and waits for the launcher to see it end.
end_slow() {
  local ends
  ends=$(grep -cF '"event":"launch-end"' "$E2E_WORK/trace.jsonl")
  touch "$disc/end"
  poll "the slow program's end was not seen" at_least '"event":"launch-end"' "$E2E_WORK/trace.jsonl" $((ends + 1))
}
# mark N: button 2 by keys (Tab, Enter, then back with Shift+Tab), and waits for its Nth run:
# the launcher handles its input in order, so every press made before has been handled then.
mark() {
  xdotool key --delay 50 Tab Return shift+Tab
  wait_marks "$1"
}

xset r on
xset r rate 660 25
xdotool mousemove 0 0
start_launcher "$disc"
wait_for_trace '"event":"window"'
window=$(visible_window TInstallWindows)
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
sleep 0.5
xdotool key Tab

# Enter held through the run: the server repeats it from 0.66 s on, 25 times a second.
xdotool keydown Return
slow_started 1
sleep 1
xdotool keyup Return
end_slow
mark 1
[ "$(ran)" = "slow mark " ] || fail "Enter held during the run ran: $(ran)"

# Five separate presses while the program runs, and a click on button 2: the click runs it
# once the program has ended, the presses run nothing. The click moves the focus to button 2.
xdotool key Return
slow_started 2
xdotool key --delay 80 Return space Return space Return
click "$window" 40 190
xdotool mousemove 0 0
end_slow
wait_marks 2
xdotool key shift+Tab
mark 3
[ "$(ran)" = "slow mark slow mark mark " ] || fail "presses during the run ran: $(ran)"

# Held past the program's end: the repeats after it press nothing either.
xdotool keydown Return
slow_started 3
end_slow
sleep 1
xdotool keyup Return
mark 4
[ "$(ran)" = "slow mark slow mark mark slow mark " ] || fail "Enter held past the run ran: $(ran)"

# A fresh press after the end runs it again.
xdotool key Return
slow_started 4
end_slow
mark 5

# Presses sent without releases, as a server that reports repeats so delivers them: one run.
xdotool key Tab
for _ in 1 2 3; do xdotool keydown --window "$window" Return; done
xdotool keyup --window "$window" Return
xdotool key shift+Tab
mark 7
[ "$(ran)" = "slow mark slow mark mark slow mark slow mark mark mark " ] || fail "presses without releases ran: $(ran)"
echo "PASS"
