#!/usr/bin/env bash
# The demo medium's ISO image, written by autorun-disc medium --iso and mounted with fuseiso
# (this kernel has no iso9660 driver for loop mounts): the menu comes up through
# "/bin/sh autorun.sh" in the image's root. Skipped with a message where the machine has no
# FUSE.  Usage: medium_iso_fuse.sh BUILD_DIR
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/launcher.bash"
source "$here/lib/medium.bash"
e2e_on_own_display "$0" "$@"
e2e_setup "$1"
mounted=""
trap 'medium_cleanup; [ -n "$mounted" ] && fusermount -u "$mounted"; e2e_cleanup' EXIT

if ! command -v fuseiso >/dev/null 2>&1 || [ ! -c /dev/fuse ]; then
  echo "SKIP: no FUSE here (fuseiso and /dev/fuse are needed to mount the ISO image)"
  exit 77
fi
make_demo_medium "$E2E_WORK/medium" --iso "$E2E_WORK/medium.iso"
mount_point="$E2E_WORK/mnt"
mkdir -p "$mount_point"
if ! fuseiso "$E2E_WORK/medium.iso" "$mount_point" 2>"$E2E_WORK/fuseiso.err"; then
  echo "SKIP: fuseiso cannot mount here: $(cat "$E2E_WORK/fuseiso.err")"
  exit 77
fi
mounted="$mount_point"
[ -f "$mount_point/autorun.sh" ] || fail "the mounted image has no autorun.sh"
start_autorun "$mount_point"
menu_comes_up_and_exits
echo "PASS ($(cd "$mount_point" && stat -c '%A' bin/linux-x86_64/autorun-launcher) launcher in the mounted image)"
