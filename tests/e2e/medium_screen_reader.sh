#!/usr/bin/env bash
# A medium made by autorun-disc carries the accessibility plugin beside its portable launcher;
# started through autorun.sh, the portable launcher loads it and a screen reader reads the
# demo's menu.  Usage: medium_screen_reader.sh BUILD_DIR
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/launcher.bash"
source "$here/lib/medium.bash"
source "$here/lib/reader_bus.bash"
e2e_on_own_display "$0" "$@"
e2e_on_reader_bus "$0" "$@"
e2e_setup "$1"
trap 'medium_cleanup; e2e_cleanup' EXIT

medium="$E2E_WORK/medium"
make_demo_medium "$medium"
cmp -s "$E2E_BUILD/portable/libautorun-atspi.so" "$medium/bin/linux-x86_64/libautorun-atspi.so" ||
  fail "the medium has no accessibility plugin beside its launcher"

start_autorun "$medium"
wait_for_trace '{"event":"reader","bus":true,"plugin":true,"started":true,'
probe tree > "$E2E_WORK/menu.tree" || fail "the probe could not read the tree"
sed -n 2p "$E2E_WORK/menu.tree" | grep -q "^  frame '" || fail "no window in the tree:"$'\n'"$(cat "$E2E_WORK/menu.tree")"
grep -q "^    push button '.*action=press/Press" "$E2E_WORK/menu.tree" ||
  fail "no button in the tree:"$'\n'"$(cat "$E2E_WORK/menu.tree")"
menu_comes_up_and_exits
echo "PASS"
