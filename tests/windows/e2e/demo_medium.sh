#!/usr/bin/env bash
# The demo medium written by autorun-disc medium with autorun.exe at its root, started under
# Wine as AutoPlay would start it (open=autorun.exe): the demo menu, an information text, and
# the installer script of the disc, waited for. Usage: demo_medium.sh WINDOWS_BUILD HOST_BUILD
set -uo pipefail
source "$(dirname "$0")/lib/wine_launcher.bash"
w_setup "$1" "$2"
source_dir=$(cd "$(dirname "$0")/../../.." && pwd)

medium="$W_WORK/medium"
"$source_dir/scripts/stage-demo-project.sh" "$W_HOST" "$W_WORK/project" >/dev/null || fail "staging the demo project"
"$W_HOST/autorun-disc" medium "$W_WORK/project" "$medium" \
  --windows-launcher "$W_BUILD/autorun.exe" >/dev/null 2>&1 || fail "autorun-disc medium"
open=$(sed -n 's/^open=\(.*\)\r$/\1/p' "$medium/autorun.inf")
[ "$open" = "autorun.exe" ] || fail "autorun.inf opens '$open'"

start_launcher "$medium"
wait_for_trace '"event":"window","caption":"Lumen Data Studio 5 Setup"'
expect_trace '"entry":"com/zelmont/integration/tools/launcher/launcher_windows.properties"'

# "About this disc": the information dialog with the disc's text.
click TInstallWindows 100 310
wait_for_trace '"event":"dialog","kind":"info"'
client_origin TDialogForm >/dev/null
xdotool key Return
wait_for_trace '"event":"dialog-result","kind":"info","result":1'

# "Install": the disc's install.cmd, started through the system and waited for.
click TInstallWindows 100 160
wait_for_trace 'setup\\install.cmd --edition ENT --all'
wait_for_trace '"event":"launch-end","outcome":"started"' 60
echo "PASS"
