#!/usr/bin/env bash
# The demo disc, which carries Linux and Windows entries: the Linux launcher reads the Linux
# entry and its first button starts the disc's .sh installer (which asks for a terminal,
# here a stand-in that records how it was asked).  Usage: launcher_demo_disc.sh BUILD_DIR
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/launcher.bash"
e2e_on_own_display "$0" "$@"
e2e_setup "$1"

project="$E2E_WORK/project"
disc="$E2E_WORK/disc"
"$here/../../scripts/stage-demo-project.sh" "$E2E_BUILD" "$project" || fail "staging the demo project"
mkdir -p "$disc"
"$E2E_BUILD/autorun-disc" pack "$project/jar" "$disc/install.jar" >/dev/null 2>&1 || fail "pack"
cp -R "$project/disc/." "$project/autorun.inf" "$disc/"
cat > "$E2E_WORK/term.sh" <<'SCRIPT'
#!/bin/sh
echo "$*" >> "$(dirname "$0")/terminal.txt"
SCRIPT
chmod +x "$E2E_WORK/term.sh"

start_launcher "$disc" LANG=C LC_ALL= LC_MESSAGES= TERMINAL="$E2E_WORK/term.sh"
wait_for_trace '"event":"window"'
expect_trace '"entry":"com/zelmont/integration/tools/launcher/launcher_linux.properties"'
window=$(visible_window TInstallWindows)
click "$window" 40 158
wait_for_trace '"event":"launch-end"'
expect_trace "\"argv\":[\"$disc/setup/install.sh\",\"--edition\",\"ENT\",\"--all\"]"
expect_trace '"outcome":"started"'
for _ in $(seq 1 50); do [ -s "$E2E_WORK/terminal.txt" ] && break; sleep 0.1; done
[ "$(cat "$E2E_WORK/terminal.txt" 2>/dev/null)" = "-e sh $disc/setup/install.sh --edition ENT --all" ] \
  || fail "the installer asked its terminal with: $(cat "$E2E_WORK/terminal.txt" 2>/dev/null)"
echo "PASS"
