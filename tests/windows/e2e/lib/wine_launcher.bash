# Shared steps of the Windows launcher's end-to-end tests, run inside the Wine session of
# wine-session.sh (WINEPREFIX, DISPLAY and the wineserver are set up): a disc made with the
# project's own tools (the Linux build's), autorun.exe started there with a trace, trace
# events, client coordinates through probe.exe, pixels and xdotool input.

W_BUILD=""    # the Windows build folder
W_HOST=""     # the Linux build folder (autorun-disc, autorun-artwork)
W_WORK=""
W_PID=""

fail() {
  echo "FAIL: $*" >&2
  [ -n "$W_WORK" ] && [ -f "$W_WORK/trace.jsonl" ] && { echo "--- trace" >&2; cat "$W_WORK/trace.jsonl" >&2; }
  exit 1
}

w_cleanup() {
  if [ -n "$W_PID" ] && kill -0 "$W_PID" 2>/dev/null; then kill "$W_PID" 2>/dev/null; wait "$W_PID" 2>/dev/null; fi
  # Whatever the test left running in Wine (dialogs, message boxes) ends with the launcher.
  wine taskkill /f /im autorun.exe </dev/null >/dev/null 2>&1 || true
  [ -n "$W_WORK" ] && [ -z "${AUTORUN_KEEP:-}" ] && rm -rf "$W_WORK"
}

# w_setup WINDOWS_BUILD HOST_BUILD
w_setup() {
  W_BUILD=$(cd "$1" && pwd)
  W_HOST=$(cd "$2" && pwd)
  [ -n "${WINEPREFIX:-}" ] || fail "run inside tests/windows/wine-session.sh"
  W_WORK=$(mktemp -d /tmp/autorun-wine-e2e-XXXXXX)
  trap w_cleanup EXIT
  cp "$W_BUILD/tests/windows/probe.exe" "$W_WORK/"
  # The pointer starts in a corner, not over a button where the test before left it.
  xdotool mousemove 0 0 2>/dev/null || true
}

# Windows path of a file of the work folder (Wine's Z: drive is the file system root).
winpath() { printf 'Z:%s' "$(printf '%s' "$1" | tr '/' '\\')"; }

# make_disc DISC SUFFIX [PICTURES] < PROPERTIES: autorun.inf (edition ENT), install.jar with the
# text as the language's properties entry and the pictures main.jpg and second.jpg (and the
# files of the folder PICTURES beside them), autorun.exe and the probe program.
make_disc() {
  local disc=$1 suffix=$2 pictures=${3:-} source="$W_WORK/jar-source"
  local base="$source/com/zelmont/integration/tools/launcher"
  rm -rf "$source"
  mkdir -p "$disc" "$base/image"
  cat > "$base/launcher_windows$suffix.properties"
  "$W_HOST/autorun-artwork" main 620 440 "$base/image/main.jpg" || fail "artwork"
  "$W_HOST/autorun-artwork" second 620 440 "$base/image/second.jpg" || fail "artwork"
  [ -z "$pictures" ] || cp "$pictures"/* "$base/image/"
  "$W_HOST/autorun-disc" pack "$source" "$disc/install.jar" >/dev/null 2>&1 || fail "pack"
  printf '[CONFIG]\r\nSKU=ENT\r\n' > "$disc/autorun.inf"
  cp "$W_BUILD/autorun.exe" "$W_BUILD/tests/windows/probe.exe" "$W_BUILD/tests/windows/record_args.exe" "$disc/"
}

# start_launcher DISC [VAR=VALUE...]: autorun.exe in the disc folder, tracing to $W_WORK.
start_launcher() {
  local disc=$1; shift
  rm -f "$W_WORK/trace.jsonl"
  (cd "$disc" && exec env AUTORUN_TRACE="$(winpath "$W_WORK/trace.jsonl")" "$@" wine autorun.exe </dev/null >/dev/null 2>&1) &
  W_PID=$!
}

# wait_for_trace TEXT [SECONDS]: waits for a trace line that contains TEXT.
wait_for_trace() {
  local tenths=$(( ${2:-60} * 10 ))
  for _ in $(seq 1 "$tenths"); do
    grep -qF -- "$1" "$W_WORK/trace.jsonl" 2>/dev/null && return 0
    sleep 0.1
  done
  fail "no trace line with: $1"
}

expect_trace() { grep -qF -- "$1" "$W_WORK/trace.jsonl" 2>/dev/null || fail "no trace line with: $1"; }
expect_no_trace() { ! grep -qF -- "$1" "$W_WORK/trace.jsonl" 2>/dev/null || fail "unexpected trace line with: $1"; }

# line_of TEXT: the number of the first trace line with TEXT (0 when there is none).
line_of() { grep -nF -- "$1" "$W_WORK/trace.jsonl" | head -n 1 | cut -d: -f1 | grep . || echo 0; }

# probe ARGS...: runs probe.exe of the disc.
probe() { wine "$W_WORK/probe.exe" "$@" </dev/null 2>/dev/null | tr -d '\r'; }

# wait_for_foreground CLASS: waits until a window of that class is the active one, as a user
# waits for the launcher to take the keys again after a program it started has ended.
wait_for_foreground() {
  for _ in $(seq 1 120); do [ "$(probe foreground)" = "$1" ] && return 0; sleep 0.5; done
  fail "$1 is not the active window (the active one: $(probe foreground))"
}

# client_origin CLASS: "X Y" of the client area of the first visible window of that class.
client_origin() {
  local origin=""
  for _ in $(seq 1 300); do
    origin=$(probe client "$1") && [ -n "$origin" ] && { echo "$origin"; return 0; }
    sleep 0.1
  done
  fail "no visible window of class $1"
}

# click CLASS X Y: a left click at client coordinates of the window of that class.
click() {
  local ox oy
  read -r ox oy < <(client_origin "$1")
  xdotool mousemove $((ox + $2)) $((oy + $3)) click 1
}

# pixel CLASS X Y: the colour at client coordinates, as "RRGGBB".
pixel() {
  local ox oy
  read -r ox oy < <(client_origin "$1")
  import -window root -crop "1x1+$((ox + $2))+$((oy + $3))" -depth 8 txt:- 2>/dev/null |
    sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | head -n 1
}

# region CLASS X Y W H FILE: saves a part of the client area as a picture.
region() {
  local ox oy
  read -r ox oy < <(client_origin "$1")
  import -window root -crop "$4x$5+$((ox + $2))+$((oy + $3))" +repage "$6" 2>/dev/null
}

# wait_for_exit: the launcher ends within 60 s; W_STATUS is its exit status.
W_STATUS=""
wait_for_exit() {
  for _ in $(seq 1 600); do
    if ! kill -0 "$W_PID" 2>/dev/null; then wait "$W_PID"; W_STATUS=$?; W_PID=""; return 0; fi
    sleep 0.1
  done
  fail "the launcher did not end"
}

placement_edge() {
  local spare=$(( $1 - $2 ))
  if [ "$spare" -lt 50 ]; then echo $(( spare / 2 )); else echo $(( spare / 2 - 50 )); fi
}

# spare_buttons FIRST: the position and colour keys of the unused menu buttons FIRST to 11
# (every button's keys are read; a button without text is hidden).
spare_buttons() {
  for i in $(seq "$1" 11); do printf 'Button%sLeft=18\nButton%sTop=240\nButton%sColor=0\n' "$i" "$i" "$i"; done
}

# wait_for_count TEXT N [SECONDS]: waits until N trace lines contain TEXT.
wait_for_count() {
  local tenths=$(( ${3:-60} * 10 ))
  for _ in $(seq 1 "$tenths"); do
    [ "$(grep -cF -- "$1" "$W_WORK/trace.jsonl" 2>/dev/null)" -ge "$2" ] && return 0
    sleep 0.1
  done
  fail "fewer than $2 trace lines with: $1"
}
