#!/usr/bin/env bash
# The aarch64 portable launcher beside the x86_64 one on a medium written by autorun-disc
# medium: it needs only what the x86_64 one needs (the aarch64 loader instead), under
# qemu-aarch64-static it draws the demo medium's window pixel for pixel as the x86_64 launcher
# does, and a click on its first button starts the medium's installer.
# Usage: medium_aarch64_launcher.sh BUILD_DIR (make portable-aarch64 builds it there)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/launcher.bash"
source "$here/lib/medium.bash"
e2e_on_own_display "$0" "$@"
e2e_setup "$1"
trap 'medium_cleanup; e2e_cleanup' EXIT

aarch64="$E2E_BUILD/aarch64/portable/autorun-launcher"
sysroot="$E2E_BUILD/arm64-sysroot"
[ -f "$aarch64" ] || fail "$aarch64 is not built (make portable-aarch64 builds it)"
[ -d "$sysroot/lib" ] || fail "no arm64 sysroot at $sysroot (make portable-aarch64 makes it)"

allowed=(libc.so.6 libm.so.6 ld-linux-aarch64.so.1 libX11.so.6 libXext.so.6 libXft.so.2 libfontconfig.so.1
         libXrender.so.1 libXcursor.so.1 libXfixes.so.3 libXinerama.so.1)
[ "$(aarch64-linux-gnu-readelf -h "$aarch64" | sed -n 's/^ *Machine: *//p')" = AArch64 ] || fail "it is not an aarch64 program"
needed=$(aarch64-linux-gnu-readelf -d "$aarch64" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
[ -n "$needed" ] || fail "readelf found no NEEDED entries"
for library in $needed; do
  [[ " ${allowed[*]} " == *" $library "* ]] || fail "it needs $library"
done
highest=$(aarch64-linux-gnu-objdump -T "$aarch64" | grep -o 'GLIBC_[0-9][0-9.]*' | sed 's/GLIBC_//' | sort -uV | tail -n 1)
[ "$(printf '%s\n2.35\n' "$highest" | sort -V | tail -n 1)" = 2.35 ] || fail "it needs GLIBC_$highest"
aarch64-linux-gnu-readelf -S "$aarch64" | grep -q '\.symtab' && fail "it is not stripped"

medium="$E2E_WORK/medium"
make_demo_medium "$medium" --linux-launcher "$E2E_BUILD/portable/autorun-launcher" --linux-launcher "$aarch64"
cmp -s "$medium/bin/linux-aarch64/autorun-launcher" "$aarch64" || fail "bin/linux-aarch64/autorun-launcher is not the launcher given"
cmp -s "$medium/bin/linux-x86_64/autorun-launcher" "$E2E_BUILD/portable/autorun-launcher" ||
  fail "bin/linux-x86_64/autorun-launcher is not the launcher given"
grep -qx '    aarch64) echo "2.35" ;;' "$medium/autorun.sh" || fail "autorun.sh does not record the aarch64 launcher's glibc"
shellcheck "$medium/autorun.sh" || fail "shellcheck finds faults in autorun.sh"

cat > "$E2E_WORK/term.sh" <<'SCRIPT'
#!/bin/sh
echo "$*" >> "$(dirname "$0")/terminal.txt"
SCRIPT
chmod +x "$E2E_WORK/term.sh"

# window_of PICTURE PROGRAM...: starts the program in the medium's root and photographs its window.
window_of() {
  local picture=$1
  shift
  rm -f "$E2E_WORK/trace.jsonl"
  xdotool mousemove 0 0
  (cd "$medium" && exec env AUTORUN_TRACE="$E2E_WORK/trace.jsonl" LANG=C LC_ALL= LC_MESSAGES= \
    TERMINAL="$E2E_WORK/term.sh" "$@") &
  LAUNCHER_PID=$!
  wait_for_trace '"event":"window"'
  window=$(visible_window TInstallWindows)
  sleep 0.5
  import -window "$window" "$picture"
}

window_of "$E2E_WORK/x86_64.png" bin/linux-x86_64/autorun-launcher
kill "$LAUNCHER_PID" 2>/dev/null; wait "$LAUNCHER_PID" 2>/dev/null; LAUNCHER_PID=""

window_of "$E2E_WORK/aarch64.png" qemu-aarch64-static -L "$sysroot" bin/linux-aarch64/autorun-launcher
differing=$(compare -metric AE "$E2E_WORK/x86_64.png" "$E2E_WORK/aarch64.png" null: 2>&1) || true
[ "$differing" = 0 ] || fail "the aarch64 launcher's window differs from the x86_64 launcher's in $differing pixels"
click "$window" 40 158
wait_for_trace '"event":"launch-end"'
expect_trace '"outcome":"started"'
for _ in $(seq 1 50); do [ -s "$E2E_WORK/terminal.txt" ] && break; sleep 0.1; done
[ "$(cat "$E2E_WORK/terminal.txt" 2>/dev/null)" = "-e sh $medium/setup/install.sh --edition ENT --all" ] ||
  fail "the installer asked its terminal with: $(cat "$E2E_WORK/terminal.txt" 2>/dev/null)"
echo "PASS: $(stat -c %s "$aarch64") bytes; needs $(echo $needed); GLIBC_$highest; its window equals the x86_64 one's"
