#!/usr/bin/env bash
# A medium made on Windows starts on Linux: the unpacked download's autorun-disc.exe (under
# Wine) makes a medium and its ISO image from a project of its own init, in English and in
# Japanese; the image mounted through fuseiso, "/bin/sh autorun.sh" in its root brings up the
# menu in the user's language, and its Exit button ends it. Skipped where there is no FUSE.
# Usage: medium_from_download_linux.sh ZIP HOST_BUILD AUTORUN_EXE (inside wine-session.sh)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../e2e/lib/launcher.bash"
source "$here/../../e2e/lib/medium.bash"
source "$here/lib.bash"
zip_file=$1
E2E_BUILD=$(cd "$2" && pwd)
E2E_WORK=$(mktemp -d /tmp/autorun-download-linux-XXXXXX)
mounted=""
trap 'medium_cleanup; [ -n "$mounted" ] && fusermount -u "$mounted"; e2e_cleanup' EXIT

if ! command -v fuseiso >/dev/null 2>&1 || [ ! -c /dev/fuse ]; then
  echo "SKIP: no FUSE here (fuseiso and /dev/fuse are needed to mount the ISO image)"
  exit 77
fi
while read -r language user_lang suffix title; do
  [ "$suffix" = - ] && suffix=""
  make_download_medium "$zip_file" "$E2E_WORK" "$language" || fail "making the $language medium under Wine"
  mount_point="$E2E_WORK/mnt-$language"
  mkdir -p "$mount_point"
  fuseiso "$E2E_WORK/medium-$language.iso" "$mount_point" 2>"$E2E_WORK/fuseiso.err" ||
    { echo "SKIP: fuseiso cannot mount here: $(cat "$E2E_WORK/fuseiso.err")"; exit 77; }
  mounted="$mount_point"
  MEDIUM_LANG=$user_lang start_autorun "$mount_point"
  wait_for_trace '"event":"window"'
  expect_trace "\"suffix\":\"$suffix\""
  expect_trace "\"caption\":\"$title\""
  # Exit, init's fourth button (at 20,268 in the window's configured pixels).
  click "$(visible_window TInstallWindows)" 40 278
  wait_for_autorun
  [ "$AUTORUN_STATUS" = 0 ] || fail "$language: autorun.sh ended with $AUTORUN_STATUS: $(cat "$E2E_WORK/autorun.err")"
  [ "$(tail -n 1 "$E2E_WORK/trace.jsonl")" = '{"event":"exit"}' ] || fail "$language: the launcher did not exit through its menu"
  fusermount -u "$mount_point"
  mounted=""
  echo "$language: the menu came up from the image made under Wine ($title) and ended through Exit"
done <<TABLE
en C.UTF-8 - $DOWNLOAD_EN_TITLE
ja ja_JP.UTF-8 _ja $DOWNLOAD_JA_TITLE
TABLE
echo "PASS"
