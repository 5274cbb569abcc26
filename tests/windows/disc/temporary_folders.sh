#!/usr/bin/env bash
# What autorun-disc.exe packs into the temporary folder to read a project (check, check --layout,
# config, preview) is gone when it ends, although Windows removes no open file and no folder
# that is a process's current one.
# Usage: temporary_folders.sh WINDOWS64_BUILD HOST_BUILD AUTORUN_EXE
set -uo pipefail
source "$(dirname "$0")/lib.bash"
disc_setup "$1" "$2" "$3"
work="$D_WORK/windows"
temp=$(winepath -u "$(wine cmd /c echo %TEMP% </dev/null | tr -d '\r')")
[ -d "$temp" ] || { echo "no temporary folder: $temp" >&2; exit 1; }
staged() { find "$temp" -mindepth 1 -maxdepth 1 -name 'autorun-*' | sort; }

"$D_TOOL_LINUX" init "$work/project" >/dev/null 2>&1 || { echo "init" >&2; exit 1; }
cd "$work" || exit 1
for command in "check project" "check --layout project" "config project" "preview project --out pictures --lang en"; do
  before=$(staged)
  # shellcheck disable=SC2086  # the command's words
  wine "$D_TOOL_WIN" $command </dev/null >"$work/out.txt" 2>&1 || disc_fail "$command: $(cat "$work/out.txt")"
  left=$(comm -13 <(echo "$before") <(staged))
  if [ -n "$left" ]; then disc_fail "$command left $left"; else echo "ok: $command"; fi
done
disc_finish
