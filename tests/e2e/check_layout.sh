#!/usr/bin/env bash
# autorun-disc check --layout measures the menu buttons with the launcher's own window: a
# button over another and one past the window's edge are reported by their lines; the demo
# medium passes. Usage: check_layout.sh BUILD_DIR
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/launcher.bash"
e2e_on_own_display "$0" "$@"
e2e_setup "$1"

project="$E2E_WORK/project"
"$E2E_BUILD/autorun-disc" init "$project" 2>/dev/null || fail "autorun-disc init"
"$E2E_BUILD/autorun-disc" check --layout "$project" >"$E2E_WORK/clean.txt" || fail "an init project: $(cat "$E2E_WORK/clean.txt")"

entry="$project/jar/com/zelmont/integration/tools/launcher/launcher_linux.properties"
sed -i 's/^Button2Top=196/Button2Top=170/; s/^Button4Left=20/Button4Left=500/' "$entry"
"$E2E_BUILD/autorun-disc" check --layout "$project" >"$E2E_WORK/faults.txt"
status=$?
[ "$status" = 1 ] || fail "check --layout ended with $status"
# The buttons' size comes from the font's measure of the longest button text.
size='[0-9]+ x [0-9]+'
for pattern in \
  "^launcher_linux\.properties \[ENT\] Button2Top: error: button 2 \(20, 170, $size\) overlaps button 1 \(20, 160, $size\)$" \
  "^launcher_linux\.properties \[ENT\] Button4Left: error: button 4 \(500, 268, $size\) reaches past the edge of the 620 x 440 window \(the buttons are as wide as the longest button text\)$"; do
  grep -qE -- "$pattern" "$E2E_WORK/faults.txt" || fail "no line like: $pattern (got: $(cat "$E2E_WORK/faults.txt"))"
done

# One value the launcher refuses stops its start-up part way: that error is reported, and no
# overlap of the buttons the start-up did not reach.
sed -i 's/^Button2Top=170/Button2Top=196/; s/^Button4Left=500/Button4Left=20/; s/^Button3Color=.*/Button3Color=grey/' "$entry"
"$E2E_BUILD/autorun-disc" check --layout "$project" >"$E2E_WORK/colour.txt"
grep -q "^launcher_linux.properties \[ENT\] Button3Color: error: 'grey' is not a valid integer value" "$E2E_WORK/colour.txt" ||
  fail "no colour error: $(cat "$E2E_WORK/colour.txt")"
grep -q "overlaps\|reaches past" "$E2E_WORK/colour.txt" && fail "layout findings after a loading error: $(cat "$E2E_WORK/colour.txt")"
# A tool without its preview program beside it: the reason, and status 2 (nothing measured).
mkdir "$E2E_WORK/alone" && cp "$E2E_BUILD/autorun-disc" "$E2E_WORK/alone/"
message=$("$E2E_WORK/alone/autorun-disc" check --layout "$project" 2>&1 >/dev/null)
status=$?
[ "$status" = 2 ] || fail "check --layout without the preview program ended with $status"
grep -q "^autorun-disc: cannot start .*autorun-disc-preview: No such file or directory$" <<<"$message" ||
  fail "check --layout without the preview program said: $message"
echo "check --layout: overlapping buttons and a button past the edge are reported, nothing after a loading error"
