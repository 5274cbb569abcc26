#!/usr/bin/env bash
# autorun.sh on a medium with the x86_64 and the aarch64 launcher picks the one for the machine
# `uname -m` names, and refuses, on standard error and in a dialog, a machine the medium has no
# launcher for and one whose system has no loader for its launcher (a 32-bit system on a 64-bit
# ARM processor). Real runs of the script with a stand-in uname; stand-in launchers say which
# one started.  Usage: medium_machine_choice.sh BUILD_DIR
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/launcher.bash"
source "$here/lib/medium.bash"
e2e_setup "$1"

aarch64="$E2E_BUILD/aarch64/portable/autorun-launcher"
[ -f "$aarch64" ] || fail "$aarch64 is not built (make portable-aarch64 builds it)"
both="$E2E_WORK/both"
make_demo_medium "$both" --linux-launcher "$E2E_BUILD/portable/autorun-launcher" --linux-launcher "$aarch64"
x86_only="$E2E_WORK/x86-only"
make_demo_medium "$x86_only"
arm_only="$E2E_WORK/arm-only"
make_demo_medium "$arm_only" --linux-launcher "$aarch64"
for medium in "$both" "$x86_only" "$arm_only"; do
  for folder in "$medium"/bin/linux-*; do
    printf '#!/bin/sh\necho %s > "$STARTED"\n' "${folder#"$medium"/bin/}" > "$folder/autorun-launcher"
  done
done

fakes="$E2E_WORK/fakes"
mkdir -p "$fakes"
cat > "$fakes/zenity" <<'SCRIPT'
#!/bin/sh
for word in "$@"; do case "$word" in --text=*) echo "${word#--text=}" >> "$ZENITY_LOG" ;; esac; done
SCRIPT
cat > "$fakes/uname" <<'SCRIPT'
#!/bin/sh
[ "$1" = -m ] && { echo "$FAKE_MACHINE"; exit 0; }
exec /bin/uname "$@"
SCRIPT
chmod +x "$fakes"/*

# The aarch64 launcher starts only where the system has its loader: this one may have it.
no_arm_loader="The menu of this medium does not run on this computer: its system cannot run aarch64 programs (it has no /lib/ld-linux-aarch64.so.1). Please open the medium's folder and start its programs by hand."
arm_outcome="refused:$no_arm_loader"
[ -e /lib/ld-linux-aarch64.so.1 ] && arm_outcome="started:linux-aarch64"

# machine | medium | what happens: started:FOLDER, or refused:MESSAGE (standard error and dialog)
cases=(
  "x86_64|$both|started:linux-x86_64"
  "amd64|$both|started:linux-x86_64"
  "aarch64|$both|$arm_outcome"
  "arm64|$both|$arm_outcome"
  "riscv64|$both|refused:The menu of this medium runs on aarch64, x86_64 computers; this computer is riscv64."
  "armv7l|$both|refused:The menu of this medium runs on aarch64, x86_64 computers; this computer is armv7l."
  "aarch64|$x86_only|refused:The menu of this medium runs on x86_64 computers; this computer is aarch64."
  "x86_64|$arm_only|refused:The menu of this medium runs on aarch64 computers; this computer is x86_64."
)
for row in "${cases[@]}"; do
  IFS='|' read -r machine medium expected <<<"$row"
  name="$machine on $(basename "$medium")"
  rm -f "$E2E_WORK/started" "$E2E_WORK/zenity.log"
  (cd "$medium" && env DISPLAY=:0 FAKE_MACHINE="$machine" STARTED="$E2E_WORK/started" \
    ZENITY_LOG="$E2E_WORK/zenity.log" PATH="$fakes:$PATH" dash autorun.sh) >/dev/null 2>"$E2E_WORK/err"
  status=$?
  case $expected in
    started:*)
      [ "$status" = 0 ] || fail "$name: status $status, said $(cat "$E2E_WORK/err")"
      [ "$(cat "$E2E_WORK/started" 2>/dev/null)" = "${expected#started:}" ] ||
        fail "$name: started $(cat "$E2E_WORK/started" 2>/dev/null), not ${expected#started:}"
      ;;
    refused:*)
      [ "$status" = 1 ] || fail "$name: status $status"
      [ ! -e "$E2E_WORK/started" ] || fail "$name: started $(cat "$E2E_WORK/started")"
      [ "$(cat "$E2E_WORK/err")" = "autorun.sh: ${expected#refused:}" ] || fail "$name: said $(cat "$E2E_WORK/err")"
      [ "$(cat "$E2E_WORK/zenity.log" 2>/dev/null)" = "${expected#refused:}" ] ||
        fail "$name: the dialog said $(cat "$E2E_WORK/zenity.log" 2>/dev/null)"
      ;;
  esac
done
echo "PASS: ${#cases[@]} machines"
