#!/usr/bin/env bash
# autorun.sh on a medium mounted noexec (a tmpfs mounted ro,noexec stands in for it): neither
# the launcher nor the loader may map it there, so the script runs a private copy from
# $XDG_RUNTIME_DIR (else $TMPDIR) with the medium's root still the current directory, and
# removes the copy when the launcher ends and when the script is stopped.
# Needs root (mount); skipped with a message otherwise.  Usage: medium_noexec.sh BUILD_DIR
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/launcher.bash"
source "$here/lib/medium.bash"
e2e_on_own_display "$0" "$@"
e2e_setup "$1"
mounted=""
trap 'medium_cleanup; [ -n "$mounted" ] && umount "$mounted"; e2e_cleanup' EXIT

mount_point="$E2E_WORK/mnt"
mkdir -p "$mount_point"
if [ "$(id -u)" != 0 ] || ! mount -t tmpfs -o size=32m tmpfs "$mount_point" 2>/dev/null; then
  echo "SKIP: mounting a tmpfs needs root (this test stands a noexec medium in with one)"
  exit 77
fi
mounted="$mount_point"
make_demo_medium "$E2E_WORK/medium"
cp -R "$E2E_WORK/medium/." "$mount_point/"
mount -o remount,ro,noexec "$mount_point" || fail "remounting ro,noexec"
/lib64/ld-linux-x86-64.so.2 --verify "$mount_point/bin/linux-x86_64/autorun-launcher" 2>/dev/null &&
  fail "the loader maps programs on this noexec mount: no stand-in for a noexec medium"

runtime="$E2E_WORK/runtime"
mkdir -m 700 "$runtime"
printf '#!/bin/sh\necho "$*" > "%s/terminal.txt"\n' "$E2E_WORK" > "$E2E_WORK/term.sh"
chmod +x "$E2E_WORK/term.sh"
start_autorun "$mount_point" XDG_RUNTIME_DIR="$runtime" TERMINAL="$E2E_WORK/term.sh"
wait_for_trace '"event":"window"'
case "$(menu_program)" in
  "$runtime"/autorun-menu.*/autorun-launcher) ;;
  *) fail "not started from a copy in XDG_RUNTIME_DIR: $(menu_program)" ;;
esac
# The screen readers' plugin goes along with the copy.
copied_plugin="$(dirname "$(menu_program)")/libautorun-atspi.so"
cmp -s "$copied_plugin" "$mount_point/bin/linux-x86_64/libautorun-atspi.so" ||
  fail "the copy has no accessibility plugin beside it"
# The medium's own installer script still starts there (read by its interpreter).
click "$(visible_window TInstallWindows)" 40 158
wait_for_trace '"event":"launch-end"'
expect_trace '"outcome":"started"'
for _ in $(seq 1 50); do [ -s "$E2E_WORK/terminal.txt" ] && break; sleep 0.1; done
[ "$(cat "$E2E_WORK/terminal.txt" 2>/dev/null)" = "-e sh $mount_point/setup/install.sh --edition ENT --all" ] ||
  fail "the installer asked its terminal with: $(cat "$E2E_WORK/terminal.txt" 2>/dev/null)"
menu_comes_up_and_exits
[ -z "$(ls -A "$runtime")" ] || fail "the copy stayed: $(ls -A "$runtime")"

# Without XDG_RUNTIME_DIR the copy goes to TMPDIR; stopping the script ends the launcher and
# removes the copy.
tmp="$E2E_WORK/tmp"
mkdir -p "$tmp"
start_autorun "$mount_point" -u XDG_RUNTIME_DIR TMPDIR="$tmp"
wait_for_trace '"event":"window"'
program=$(menu_program)
case "$program" in
  "$tmp"/autorun-menu.*/autorun-launcher) ;;
  *) fail "not started from a copy in TMPDIR: $program" ;;
esac
launcher=$(pgrep -P "$AUTORUN_PID" | head -n 1)
kill -TERM "$AUTORUN_PID"
wait_for_autorun
[ "$AUTORUN_STATUS" = 143 ] || fail "the stopped script ended with $AUTORUN_STATUS"
for _ in $(seq 1 50); do kill -0 "$launcher" 2>/dev/null || break; sleep 0.1; done
kill -0 "$launcher" 2>/dev/null && fail "the launcher runs on after the script was stopped"
[ -z "$(ls -A "$tmp")" ] || fail "the copy stayed: $(ls -A "$tmp")"
echo "PASS"
