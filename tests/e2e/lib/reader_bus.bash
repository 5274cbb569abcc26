# A private session for the screen reader tests: a session bus of its own (dbus-run-session),
# on which the accessibility bus starts when first asked for, and the probe that reads the
# launcher through pyatspi as a screen reader does. Sourced after launcher.bash.

# e2e_on_reader_bus SCRIPT ARGS...: runs the script again in a private session bus, once.
# Skips (77) where the session bus, the accessibility bus or pyatspi is not installed.
e2e_on_reader_bus() {
  if ! command -v dbus-run-session >/dev/null || [ ! -x /usr/libexec/at-spi-bus-launcher ] ||
     ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
    echo "SKIP: no dbus-run-session, at-spi2-core or python3-pyatspi" >&2
    exit 77
  fi
  if [ -z "${AUTORUN_E2E_READER_BUS:-}" ]; then
    AUTORUN_E2E_READER_BUS=1 exec dbus-run-session -- "$@"
  fi
}

READER_PROBE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/reader_probe.py"
# The system's Python: pyatspi comes as a Debian package.
probe() { /usr/bin/python3 "$READER_PROBE" "$@"; }

# wait_for_line FILE TEXT: waits (up to 30 s) for a line of FILE that contains TEXT.
wait_for_line() {
  for _ in $(seq 1 300); do
    grep -qF -- "$2" "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  fail "no line with: $2 in $(basename "$1"):"$'\n'"$(cat "$1" 2>/dev/null)"
}

# has_line TEXT FILE: FILE has a line exactly TEXT.
has_line() { grep -qxF -- "$1" "$2"; }
