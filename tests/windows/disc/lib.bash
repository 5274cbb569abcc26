# Shared by the authoring tool's Wine tests: autorun-disc (Linux) and autorun-disc.exe (under
# Wine, in the session of wine-session.sh) run side by side in folders laid out alike.
# Usage: source lib.bash; disc_setup WINDOWS_BUILD HOST_BUILD AUTORUN_EXE
D_FAILURES=0
D_WORK=""

disc_fail() {
  echo "FAIL: $*" >&2
  D_FAILURES=$((D_FAILURES + 1))
}

disc_cleanup() {
  [ -n "$D_WORK" ] && [ -z "${AUTORUN_KEEP:-}" ] && rm -rf "$D_WORK"
}

disc_setup() {
  D_TOOL_WIN="$(cd "$1" && pwd)/autorun-disc.exe"
  D_TOOL_LINUX="$(cd "$2" && pwd)/autorun-disc"
  D_LAUNCHER="$(cd "$2" && pwd)/portable/autorun-launcher"
  # Named to both tools: autorun-disc.exe would take one standing beside it by itself.
  D_WINDOWS_LAUNCHER=$3
  [ -n "${WINEPREFIX:-}" ] || { echo "run inside tests/windows/wine-session.sh" >&2; exit 1; }
  for file in "$D_TOOL_WIN" "$D_TOOL_LINUX" "$D_LAUNCHER" "$D_WINDOWS_LAUNCHER"; do
    [ -f "$file" ] || { echo "missing $file" >&2; exit 1; }
  done
  D_WORK=$(mktemp -d /tmp/autorun-disc-wine-XXXXXX)
  mkdir -p "$D_WORK/linux" "$D_WORK/windows"
  trap disc_cleanup EXIT
}

# run_both LABEL ARGS...: the two tools with the same arguments, each in its own folder
# ($D_WORK/linux, $D_WORK/windows); their standard output, error and exit status must agree.
# The Windows tool's "\" in paths it names is read as "/"; lines matching $D_HOST_LINES (the
# report's lines about the machine itself) are left out of the comparison.
run_both() {
  local label=$1; shift
  (cd "$D_WORK/linux" && "$D_TOOL_LINUX" "$@" >"$D_WORK/out.linux" 2>"$D_WORK/err.linux" </dev/null)
  local linux=$?
  (cd "$D_WORK/windows" && wine "$D_TOOL_WIN" "$@" >"$D_WORK/out.windows" 2>"$D_WORK/err.windows" </dev/null)
  local windows=$?
  sed -i 's|\\|/|g' "$D_WORK/out.windows" "$D_WORK/err.windows"
  sed -i 's|\\|/|g' "$D_WORK/out.linux" "$D_WORK/err.linux"
  if [ -n "${D_HOST_LINES:-}" ]; then
    sed -i -E "/${D_HOST_LINES}/d" "$D_WORK/out.linux" "$D_WORK/out.windows"
  fi
  printf '%-8s %-8s %s\n' "$linux" "$windows" "$label"
  [ "$linux" = "$windows" ] || disc_fail "$label: exit status $linux on Linux, $windows on Windows"
  for stream in out err; do
    if ! cmp -s "$D_WORK/$stream.linux" "$D_WORK/$stream.windows"; then
      disc_fail "$label: standard ${stream/err/error}${stream/out/put} differs"
      diff "$D_WORK/$stream.linux" "$D_WORK/$stream.windows" | head -n 10 >&2
    fi
  done
  D_LAST_STATUS=$linux
}

disc_finish() {
  if [ "$D_FAILURES" -gt 0 ]; then
    echo "$D_FAILURES failure(s)" >&2
    exit 1
  fi
  echo "all agree"
}
