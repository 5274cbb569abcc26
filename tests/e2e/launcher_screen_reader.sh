#!/usr/bin/env bash
# A screen reader on the Linux desktop's accessibility bus (a private session bus, pyatspi):
# it reads the menu (buttons named by their captions, described by their tooltips, "press"
# in the user's language, where they stand), hears the focus move with Tab, presses a button
# as Enter would (the program starts), ticks a row of the component page, reads an open
# dialog's message, and can press nothing behind it.  Usage: launcher_screen_reader.sh BUILD_DIR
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
LauncherTitle=Reader Test
ImageSizeWidth=620
ImageSizeHeight=440
MainImage=main.jpg
SecondImage=second.jpg
AdditionalActionTitle=Notice
OKButtonText=OK
InstallDialiogInstallButton=Install
InstallDialiogCancelButton=Back
ActionTotal=1
Action1=$PWD\tools\record.sh component
Text1=Component
Description1=The component
Command1=0
DiskVerifyFile1=component.pkg
Button1Text=First
Button1ToolTip=Runs the first program
Button1Action=$PWD\tools\record.sh first
Button1DiskVerifyFile=$PWD\tools\record.sh
Button2Text=Components
Button2Action=Action1
Button3Text=Hello
Button3Action=[DIALOG]Hello reader
Button3DiskVerifyFile=$PWD\autorun.inf
PROPERTIES
  for i in $(seq 1 11); do printf 'Button%dLeft=18\nButton%dTop=%d\nButton%dColor=0\n' "$i" "$i" $((120 + 30 * i)) "$i"; done
} | make_disc "$disc" ""
mkdir -p "$disc/tools"
printf '#!/bin/sh\necho "$1" >> "$(dirname "$0")/../ran.txt"\n' > "$disc/tools/record.sh"
chmod +x "$disc/tools/record.sh"
touch "$disc/component.pkg"

wait_for_count() {
  for _ in $(seq 1 300); do
    [ "$(grep -cF -- "$1" "$E2E_WORK/trace.jsonl")" -ge "$2" ] && return 0
    sleep 0.1
  done
  fail "fewer than $2 trace lines with: $1"
}
ran() { tr '\n' ' ' < "$disc/ran.txt" 2>/dev/null; }
# expect_tree NAME < LINES: the application's tree is exactly LINES.
expect_tree() {
  probe tree > "$E2E_WORK/$1.tree" || fail "the probe could not read the tree"
  diff -u /dev/stdin "$E2E_WORK/$1.tree" >&2 || fail "the tree of $1 differs"
}
# expect_tree_soon NAME < LINES: the same, once the launcher has published what it shows.
expect_tree_soon() {
  local expected
  expected=$(cat)
  for _ in $(seq 1 100); do
    [ "$(probe tree)" = "$expected" ] && return 0
    sleep 0.1
  done
  expect_tree "$1" <<<"$expected"
}

xdotool mousemove 0 0
start_launcher "$disc"
wait_for_trace '{"event":"reader","bus":true,"plugin":true,"started":true,'
window=$(visible_window TInstallWindows)

# The menu as a reader hears it: buttons without text are not there.
expect_tree menu <<'TREE'
application 'autorun-launcher' [insensitive]
  frame 'Reader Test' [active focusable showing]
    push button 'First' desc='Runs the first program' action=press/Press [focusable showing]
    push button 'Components' action=press/Press [focusable showing]
    push button 'Hello' action=press/Press [focusable showing]
TREE

# Where the buttons stand: at their configured places in the window's client area.
read -r wx wy _ _ < <(geometry "$window")
for case in "First 150" "Components 180" "Hello 210"; do
  read -r name top <<<"$case"
  read -r x y w h < <(probe extents "$name")
  [ "$x $y" = "$((wx + 18)) $((wy + top))" ] || fail "$name stands at $x $y, not $((wx + 18)) $((wy + top))"
  [ "$w" -gt 0 ] && [ "$h" -gt 0 ] || fail "$name has no size: $w x $h"
done

# Tab moves the keyboard's focus: the reader hears each button in turn.
probe events > "$E2E_WORK/events.txt" 2>&1 &
listener=$!
trap 'kill $listener 2>/dev/null; e2e_cleanup' EXIT
wait_for_line "$E2E_WORK/events.txt" listening
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
xdotool key Tab
wait_for_line "$E2E_WORK/events.txt" "object:state-changed:focused push button 'First' 1"
xdotool key Tab
wait_for_line "$E2E_WORK/events.txt" "object:state-changed:focused push button 'Components' 1"
wait_for_line "$E2E_WORK/events.txt" "object:state-changed:focused push button 'First' 0"
probe tree > "$E2E_WORK/focused.tree"
has_line "    push button 'Components' action=press/Press [focusable focused showing]" "$E2E_WORK/focused.tree" ||
  fail "Components is not focused in the tree"$'\n'"$(cat "$E2E_WORK/focused.tree")"

# A reader's press runs the button's program, as Enter would.
probe press First || fail "the press on First was refused"
wait_for_trace '"event":"launch"'
wait_for_trace '"event":"launch-end"'
[ "$(ran)" = "first " ] || fail "the press ran: $(ran)"

# The component page: the list with one item per component (ticked, current and focused), the
# component's description, Install and Back. A reader's press clears the tick, as the space
# bar would, and the reader hears it.
probe press Components || fail "the press on Components was refused"
wait_for_trace '{"event":"page","page":2}'
expect_tree_soon page <<'TREE'
application 'autorun-launcher' [insensitive]
  frame 'Reader Test' [active focusable showing]
    list '' [focusable showing]
      list item 'Component' action=toggle/Uncheck [focusable focused selected checkable checked showing]
    push button 'Install' action=press/Press [focusable showing]
    push button 'Back' action=press/Press [focusable showing]
TREE
probe press Component || fail "the press on the row was refused"
wait_for_line "$E2E_WORK/events.txt" "object:state-changed:checked list item 'Component' 0"
expect_tree_soon unticked <<'TREE'
application 'autorun-launcher' [insensitive]
  frame 'Reader Test' [active focusable showing]
    list '' [focusable showing]
      list item 'Component' action=toggle/Check [focusable focused selected checkable showing]
    label 'The component' [showing]
    push button 'Install' action=press/Press [focusable showing]
    push button 'Back' action=press/Press [focusable showing]
TREE
probe press Component || fail "the second press on the row was refused"
wait_for_line "$E2E_WORK/events.txt" "object:state-changed:checked list item 'Component' 1"
probe press Back || fail "the press on Back was refused"
wait_for_count '{"event":"page","page":1}' 2
# The menu's tree is published again before the next press looks for its buttons.
for _ in $(seq 1 600); do
  probe tree | grep -qF "push button 'Hello'" && break
  sleep 0.1
done

# A dialog: the reader hears it open, reads its message and button; behind it every button is
# unavailable and a press there does nothing. Its button closes it, and the menu is back.
probe press Hello || fail "the press on Hello was refused"
wait_for_trace '{"event":"dialog","kind":"info","title":"Notice","text":"Hello reader"}'
wait_for_line "$E2E_WORK/events.txt" "window:activate dialog 'Notice'"
expect_tree_soon dialog <<'TREE'
application 'autorun-launcher' [insensitive]
  frame 'Reader Test' [showing insensitive]
    push button 'First' desc='Runs the first program' action=press/Press [showing insensitive]
    push button 'Components' action=press/Press [showing insensitive]
    push button 'Hello' action=press/Press [showing insensitive]
  dialog 'Notice' [active focusable showing]
    label 'Hello reader' [showing]
    push button 'OK' action=press/Press [focusable focused showing]
TREE
# The bus answers a press before it is run: what counts is that nothing ran (the presses are
# taken in order, so First's would have run before OK closes the dialog).
probe press First 2>/dev/null
probe press OK || fail "the press on OK was refused"
wait_for_trace '{"event":"dialog-result","kind":"info","result":1}'
wait_for_line "$E2E_WORK/events.txt" "window:destroy dialog 'Notice'"
# The menu's focus is back where it was before the dialog.
expect_tree_soon closed <<'TREE'
application 'autorun-launcher' [insensitive]
  frame 'Reader Test' [active focusable showing]
    push button 'First' desc='Runs the first program' action=press/Press [focusable showing]
    push button 'Components' action=press/Press [focusable focused showing]
    push button 'Hello' action=press/Press [focusable showing]
TREE
[ "$(ran)" = "first " ] || fail "a press behind the dialog ran: $(ran)"
echo "PASS"
