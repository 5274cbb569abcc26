#!/usr/bin/env bash
# autorun-disc.exe pack, medium and medium --iso, stopped by Ctrl+C in their console while they
# write (helpers/ctrl_c.cpp presses it once the partial file or folder appears), end as Windows
# reports a program that Ctrl+C ended (0xC000013A) and leave no partial archive, folder or
# image; an earlier archive stays as it was. preview, stopped while it packs, leaves no staged
# medium in the temporary folder.
# Usage: stopped_commands.sh WINDOWS64_BUILD HOST_BUILD AUTORUN_EXE
set -uo pipefail
source "$(dirname "$0")/lib.bash"
disc_setup "$1" "$2" "$3"
ctrl_c="$(cd "$1" && pwd)/tests/windows/ctrl_c.exe"
work="$D_WORK/windows"
winpath() { printf 'Z:%s' "$(printf '%s' "$1" | tr '/' '\\')"; }
listing() { find "$1" -mindepth 1 -maxdepth 1 -printf '%f\n' | sort; }

# A project whose writing takes seconds (large sparse files in jar/ and disc/), and a small one.
"$D_TOOL_LINUX" init "$work/small" --title "Stopped" >/dev/null 2>&1 || { echo "init" >&2; exit 1; }
cp -R "$work/small" "$work/large"
truncate -s 512M "$work/large/jar/big.bin" "$work/large/disc/big.bin"
cp -R "$work/small" "$work/iso"
truncate -s 512M "$work/iso/disc/big.bin"
"$D_TOOL_LINUX" pack "$work/small/jar" "$work/earlier.jar" >/dev/null 2>&1 || { echo "pack" >&2; exit 1; }

# stopped NAME WHEN ARGS...: autorun-disc.exe ARGS in the new folder $work/area-NAME, Ctrl+C once
# a name starting with WHEN is in that folder; the folder must be as it was before.
stopped() {
  local name=$1 when=$2 area="$work/area-$1" before code
  shift 2
  mkdir -p "$area"
  [ "$name" = pack-earlier ] && cp "$work/earlier.jar" "$area/out.jar"
  before=$(listing "$area")
  code=$(cd "$area" && wine "$ctrl_c" "$(winpath "$area")" "$when" "$D_TOOL_WIN" "$@" </dev/null 2>"$work/$name.err" | tr -d '\r' | tail -n 1)
  [ "$code" = c000013a ] || disc_fail "$name: ended with ${code:-nothing}, not by Ctrl+C: $(cat "$work/$name.err")"
  [ "$(listing "$area")" = "$before" ] || disc_fail "$name: left $(listing "$area" | tr '\n' ' ')"
  echo "ok: $name"
}

stopped pack-earlier .out.jar.partial- pack ../large/jar out.jar
cmp -s "$work/earlier.jar" "$work/area-pack-earlier/out.jar" || disc_fail "pack: the earlier archive changed"
stopped pack .out.jar.partial- pack ../large/jar out.jar
launchers=(--launcher "$D_LAUNCHER" --windows-launcher "$D_WINDOWS_LAUNCHER")
stopped medium .medium.partial- medium ../large medium "${launchers[@]}"
stopped iso .medium.iso.partial- medium ../iso medium --iso medium.iso "${launchers[@]}"

# preview packs the project into a folder of the system's temporary folder first: stopped
# there, it removes that folder and writes no picture.
windows_temp=$(wine cmd /c echo %TEMP% </dev/null | tr -d '\r')
temp=$(winepath -u "$windows_temp")
[ -d "$temp" ] || { echo "no temporary folder: $temp" >&2; exit 1; }
staged_before=$(listing "$temp" | grep -c '^autorun-medium-')
mkdir -p "$work/area-preview"
code=$(cd "$work/area-preview" && wine "$ctrl_c" "$windows_temp" autorun-medium- "$D_TOOL_WIN" preview ../large --out pictures \
  </dev/null 2>"$work/preview.err" | tr -d '\r' | tail -n 1)
[ "$code" = c000013a ] || disc_fail "preview: ended with ${code:-nothing}, not by Ctrl+C: $(cat "$work/preview.err")"
[ "$(listing "$temp" | grep -c '^autorun-medium-')" = "$staged_before" ] || disc_fail "preview: left its staged medium in $temp"
[ -z "$(ls "$work/area-preview/pictures" 2>/dev/null)" ] || disc_fail "preview: wrote $(ls "$work/area-preview/pictures")"
echo "ok: preview"
disc_finish
