#!/usr/bin/env bash
# What Windows and Explorer read from autorun.exe without running it: a 32-bit program whose
# header names Windows 7 (6.1) as its oldest system, imports only functions Windows 7 has
# (the list beside this script), a version resource with the project's version, its
# description and original file name, an icon of 16, 24, 32, 48 and 256 pixels, and a manifest
# that asks for the common controls 6, declares awareness of each monitor's density and runs
# the program with the user's own rights.
# Usage: check_executable.sh AUTORUN_EXE OBJDUMP VERSION
set -uo pipefail
exe=$1 objdump=$2 version=$3
functions="$(dirname "$0")/windows7_functions.txt"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

"$objdump" -f "$exe" | grep -q 'file format pei-i386' || fail "not a 32-bit Windows program: $("$objdump" -f "$exe" | grep format)"
"$objdump" -p "$exe" > "$work/headers"
for field in MajorSubsystemVersion:6 MinorSubsystemVersion:1 MajorOSystemVersion:6 MinorOSystemVersion:1; do
  value=$(awk -v f="${field%%:*}" '$1 == f {print $2}' "$work/headers")
  [ "$value" = "${field##*:}" ] || fail "${field%%:*} is '$value', not ${field##*:} (Windows 7)"
done

# Every imported function must be on the list of those Windows 7 exports.
awk '/DLL Name:/ {dll = tolower($3); next} /^$/ {dll = ""} dll && /^\t[0-9a-f]+\t/ {print dll, $NF}' \
  "$work/headers" | sort -u > "$work/imports"
[ -s "$work/imports" ] || fail "no imports read from $exe"
grep -v '^#' "$functions" | sort -u > "$work/allowed"
while read -r dll name; do
  fail "$dll $name is imported but not on the list of Windows 7's functions ($functions):" \
       "check its documented minimum system, then add it"
done < <(comm -23 "$work/imports" "$work/allowed")

# The version resource: UTF-16 texts, read here as their ASCII bytes.
wrestool -x --raw --type=16 "$exe" > "$work/version.res" 2>/dev/null || fail "no version resource"
tr -d '\000' < "$work/version.res" > "$work/version.txt"
for text in "FileDescriptionInstallation medium start menu" "OriginalFilenameautorun.exe" \
            "ProductNameautorun-launcher" "FileVersion$version" "ProductVersion$version"; do
  grep -aq "$text" "$work/version.txt" || fail "the version resource lacks '$text'"
done

# The icon group: the five sizes, 32 bits each.
wrestool -x --type=14 "$exe" > "$work/icon.ico" 2>/dev/null || fail "no icon"
sizes=$(icotool -l "$work/icon.ico" 2>/dev/null | sed -n 's/.*--width=\([0-9]*\) .*--bit-depth=32.*/\1/p' | tr '\n' ' ')
[ "$sizes" = "16 24 32 48 256 " ] || fail "icon sizes are '$sizes', not 16 24 32 48 256 (32 bits each)"

# The manifest (resource type 24): per-monitor v2 with per-monitor v1 after it, and for older
# systems dpiAware "true/pm"; the common controls of version 6; the user's own rights (no
# consent prompt for what Windows would otherwise take for an installer).
wrestool -x --raw --type=24 "$exe" > "$work/manifest.xml" 2>/dev/null || fail "no manifest"
tr -d ' \r\n' < "$work/manifest.xml" > "$work/manifest.flat"
for text in '<dpiAwarenessxmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">PerMonitorV2,PerMonitor</dpiAwareness>' \
            '<dpiAwarexmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true/pm</dpiAware>' \
            'name="Microsoft.Windows.Common-Controls"version="6.0.0.0"' \
            '<requestedExecutionLevellevel="asInvoker"uiAccess="false"/>'; do
  grep -qF "$text" "$work/manifest.flat" || fail "the manifest lacks $text"
done

[ "$failures" -eq 0 ] || exit 1
echo "autorun.exe: pei-i386, Windows 6.1, $(wc -l < "$work/imports") imports all on the list, version $version, icon $sizes, manifest"
