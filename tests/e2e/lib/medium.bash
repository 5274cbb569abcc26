# Shared steps of the medium tests: the demo medium written by autorun-disc medium, and
# autorun.sh run as desktops run it ("/bin/sh autorun.sh" in the medium's root) with the
# launcher's trace as proof that the menu came up. Sourced after lib/launcher.bash.

# make_demo_medium MEDIUM_DIR [OPTIONS...]: the demo project through autorun-disc medium.
make_demo_medium() {
  local medium=$1
  shift
  [ -x "$E2E_BUILD/portable/autorun-launcher" ] || fail "the portable launcher is not built"
  if [ ! -d "$E2E_WORK/project" ]; then
    "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/stage-demo-project.sh" "$E2E_BUILD" "$E2E_WORK/project" ||
      fail "staging the demo project"
  fi
  "$E2E_BUILD/autorun-disc" medium "$E2E_WORK/project" "$medium" "$@" >/dev/null 2>&1 || fail "autorun-disc medium"
}

# start_autorun MEDIUM_DIR [env OPTIONS...]: starts /bin/sh autorun.sh in the medium's root with
# the trace going to $E2E_WORK/trace.jsonl; AUTORUN_PID is the script's process. The user's
# language is C, or MEDIUM_LANG where that is set.
AUTORUN_PID=""
start_autorun() {
  local medium=$1
  shift
  rm -f "$E2E_WORK/trace.jsonl"
  (cd "$medium" && exec env "$@" AUTORUN_TRACE="$E2E_WORK/trace.jsonl" LANG="${MEDIUM_LANG:-C}" LC_ALL= LC_MESSAGES= \
    /bin/sh autorun.sh) 2>"$E2E_WORK/autorun.err" &
  AUTORUN_PID=$!
}

# menu_program: the program file of the launcher that autorun.sh started (its /proc exe).
menu_program() {
  local child
  child=$(pgrep -P "$AUTORUN_PID" | head -n 1)
  [ -n "$child" ] || fail "autorun.sh runs no launcher"
  readlink "/proc/$child/exe"
}

# wait_for_autorun: waits (up to 60 s) for autorun.sh to end; AUTORUN_STATUS is its status.
AUTORUN_STATUS=""
wait_for_autorun() {
  for _ in $(seq 1 600); do
    if ! kill -0 "$AUTORUN_PID" 2>/dev/null; then
      wait "$AUTORUN_PID"
      AUTORUN_STATUS=$?
      AUTORUN_PID=""
      return 0
    fi
    sleep 0.1
  done
  fail "autorun.sh did not end"
}

# menu_comes_up_and_exits: waits for the menu, clicks its Exit button (the demo's seventh),
# and waits for autorun.sh to end with status 0.
menu_comes_up_and_exits() {
  local window
  wait_for_trace '"event":"window"'
  window=$(visible_window TInstallWindows)
  click "$window" 40 348
  wait_for_autorun
  [ "$AUTORUN_STATUS" = 0 ] || fail "autorun.sh ended with $AUTORUN_STATUS: $(cat "$E2E_WORK/autorun.err")"
  [ "$(tail -n 1 "$E2E_WORK/trace.jsonl")" = '{"event":"exit"}' ] || fail "the launcher did not exit through its menu"
}

medium_cleanup() {
  if [ -n "$AUTORUN_PID" ] && kill -0 "$AUTORUN_PID" 2>/dev/null; then
    kill "$AUTORUN_PID" 2>/dev/null
    wait "$AUTORUN_PID" 2>/dev/null
  fi
}
