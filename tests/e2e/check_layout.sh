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
echo "check --layout: overlapping buttons and a button past the edge are reported"
