# Shared steps of the launcher's end-to-end tests: a disc directory made with the project's
# own tools, the launcher started in it with a trace file, waiting for trace events and
# windows, and real pointer and key input through xdotool. Sourced by tests/e2e/launcher_*.sh
# after they have made sure that they run on their own X server.

# e2e_on_own_display SCRIPT ARGS...: runs the script again on a private X server, once.
e2e_on_own_display() {
  if [ -z "${AUTORUN_E2E_DISPLAY:-}" ]; then
    AUTORUN_E2E_DISPLAY=1 exec "$(dirname "${BASH_SOURCE[0]}")/../../run-under-xvfb.sh" "$@"
  fi
}

E2E_BUILD=""
E2E_WORK=""
LAUNCHER_PID=""

fail() {
  echo "FAIL: $*" >&2
  [ -n "$E2E_WORK" ] && [ -f "$E2E_WORK/trace.jsonl" ] && { echo "--- trace" >&2; cat "$E2E_WORK/trace.jsonl" >&2; }
  exit 1
}

e2e_cleanup() {
  if [ -n "$LAUNCHER_PID" ] && kill -0 "$LAUNCHER_PID" 2>/dev/null; then
    kill "$LAUNCHER_PID" 2>/dev/null
    wait "$LAUNCHER_PID" 2>/dev/null
  fi
  [ -n "$E2E_WORK" ] && rm -rf "$E2E_WORK"
}

# e2e_setup BUILD_DIR: checks the programs and makes a work directory removed at exit.
e2e_setup() {
  E2E_BUILD=$(cd "$1" && pwd)
  for program in autorun-launcher autorun-disc autorun-artwork; do
    [ -x "$E2E_BUILD/$program" ] || fail "$E2E_BUILD/$program is not built"
  done
  E2E_WORK=$(mktemp -d /tmp/autorun-e2e-XXXXXX)
  trap e2e_cleanup EXIT
}

# make_disc DISC_DIR SUFFIX < PROPERTIES: a disc with autorun.inf (edition ENT) and an
# install.jar holding the properties text read from standard input as the entry of the
# language suffix, and the pictures main.jpg and second.jpg drawn by the artwork generator.
make_disc() {
  local disc=$1 suffix=$2
  local source="$E2E_WORK/jar-source"
  local base="$source/com/zelmont/integration/tools/launcher"
  rm -rf "$source"
  mkdir -p "$disc" "$base/image"
  cat > "$base/launcher_windows$suffix.properties"
  "$E2E_BUILD/autorun-artwork" main 620 440 "$base/image/main.jpg" || fail "artwork"
  "$E2E_BUILD/autorun-artwork" second 620 440 "$base/image/second.jpg" || fail "artwork"
  "$E2E_BUILD/autorun-disc" pack "$source" "$disc/install.jar" >/dev/null 2>&1 || fail "pack"
  printf '[CONFIG]\r\nSKU=ENT\r\n' > "$disc/autorun.inf"
}

# start_launcher DISC_DIR [VAR=VALUE...]: starts the launcher in the disc directory with the
# trace going to $E2E_WORK/trace.jsonl.
start_launcher() {
  local disc=$1
  shift
  rm -f "$E2E_WORK/trace.jsonl"
  (cd "$disc" && exec env AUTORUN_TRACE="$E2E_WORK/trace.jsonl" "$@" "$E2E_BUILD/autorun-launcher") &
  LAUNCHER_PID=$!
}

# wait_for_trace TEXT: waits (up to 60 s) for a trace line that contains TEXT.
wait_for_trace() {
  for _ in $(seq 1 600); do
    grep -qF -- "$1" "$E2E_WORK/trace.jsonl" 2>/dev/null && return 0
    sleep 0.1
  done
  fail "no trace line with: $1"
}

expect_trace() {
  grep -qF -- "$1" "$E2E_WORK/trace.jsonl" 2>/dev/null || fail "no trace line with: $1"
}

# visible_window CLASS: the id of a mapped window of that X class, waiting up to 60 s.
visible_window() {
  local id=""
  for _ in $(seq 1 600); do
    id=$(xdotool search --onlyvisible --class "$1" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  fail "no visible window of class $1"
}

# geometry WINDOW_ID: "X Y WIDTH HEIGHT" of the window on the screen.
geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
                          /^  Width/ {w=$2} /^  Height/ {h=$2} END {print x, y, w, h}'
}

# click WINDOW_ID X Y: a left click at client coordinates of the window.
click() {
  local x y w h
  read -r x y w h < <(geometry "$1")
  xdotool mousemove $((x + $2)) $((y + $3)) click 1
}

# wait_for_exit: waits (up to 60 s) for the launcher to end and sets LAUNCHER_STATUS to its exit
# status. (Not for use in "$(...)": a subshell cannot wait for its parent's child.)
LAUNCHER_STATUS=""
wait_for_exit() {
  for _ in $(seq 1 600); do
    if ! kill -0 "$LAUNCHER_PID" 2>/dev/null; then
      wait "$LAUNCHER_PID"
      LAUNCHER_STATUS=$?
      LAUNCHER_PID=""
      return 0
    fi
    sleep 0.1
  done
  fail "the launcher did not end"
}

# placement_edge SCREEN OUTER: where the launcher puts a window of that outer size.
placement_edge() {
  local spare=$(($1 - $2))
  if [ "$spare" -lt 50 ]; then echo $((spare / 2)); else echo $((spare / 2 - 50)); fi
}

screen_size() {
  xwininfo -root | awk '/^  Width/ {w=$2} /^  Height/ {h=$2} END {print w, h}'
}
