#!/usr/bin/env bash
# The launcher where a screen reader's bus or libraries are missing: it starts, shows its
# window and runs its buttons all the same, and loads nothing of the accessibility plugin
# where there is no session bus.  Usage: launcher_screen_reader_absent.sh BUILD_DIR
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
LauncherTitle=No Reader
ImageSizeWidth=620
ImageSizeHeight=440
MainImage=main.jpg
SecondImage=second.jpg
ActionTotal=0
Button1Text=Quit
Button1Action=$EXIT$
PROPERTIES
  for i in $(seq 1 11); do printf 'Button%dLeft=18\nButton%dTop=%d\nButton%dColor=0\n' "$i" "$i" $((120 + 30 * i)) "$i"; done
} | make_disc "$disc" ""

# A copy of the launcher without the plugin beside it, and a library folder in which the
# plugin's bridge library is not a library at all.
bare="$E2E_WORK/bare"
mkdir -p "$bare" "$E2E_WORK/broken-libraries"
cp "$E2E_BUILD/autorun-launcher" "$bare/"
: > "$E2E_WORK/broken-libraries/libatk-bridge-2.0.so.0"

# run CASE LAUNCHER EXPECTED_READER_EVENT [VAR=VALUE...]: the launcher starts, writes the
# expected "reader" event, shows its window and quits by its button.
run() {
  local case=$1 launcher=$2 expected=$3
  shift 3
  rm -f "$E2E_WORK/trace.jsonl"
  (cd "$disc" && exec env "$@" AUTORUN_TRACE="$E2E_WORK/trace.jsonl" "$launcher") &
  LAUNCHER_PID=$!
  wait_for_trace '"event":"reader"'
  expect_trace "$expected"
  local window
  window=$(visible_window TInstallWindows)
  if [ "$case" = "no session bus" ]; then
    ! grep -qE 'libatk|libautorun-atspi|libglib' "/proc/$LAUNCHER_PID/maps" ||
      fail "$case: accessibility libraries loaded"
  fi
  click "$window" 40 160
  wait_for_exit
  [ "$LAUNCHER_STATUS" = 0 ] || fail "$case: the launcher ended with $LAUNCHER_STATUS"
}

run "no session bus" "$E2E_BUILD/autorun-launcher" '{"event":"reader","bus":false}' \
  -u DBUS_SESSION_BUS_ADDRESS -u AT_SPI_BUS_ADDRESS XDG_RUNTIME_DIR=
run "readers turned off" "$E2E_BUILD/autorun-launcher" '{"event":"reader","bus":false}' NO_AT_BRIDGE=1
run "no plugin" "$bare/autorun-launcher" '{"event":"reader","bus":true,"plugin":false}'
run "plugin's libraries broken" "$E2E_BUILD/autorun-launcher" \
  "{\"event\":\"reader\",\"bus\":true,\"plugin\":true,\"started\":false,\"error\":\"$E2E_WORK/broken-libraries/libatk-bridge-2.0.so.0: file too short\"}" \
  LD_LIBRARY_PATH="$E2E_WORK/broken-libraries"
echo "PASS"
