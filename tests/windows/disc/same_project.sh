#!/usr/bin/env bash
# One project, made on Linux and copied (times kept) beside each tool: check, config (as either
# system's launcher loads it), pack and
# medium --iso say the same under Wine as on Linux, and write the same install.jar and the same
# image byte for byte (SOURCE_DATE_EPOCH fixes the image's times). Names beyond ASCII inside the
# project, and a shell script whose mode Windows cannot keep, are part of it.
# Usage: same_project.sh WINDOWS64_BUILD HOST_BUILD AUTORUN_EXE
set -uo pipefail
source "$(dirname "$0")/lib.bash"
disc_setup "$1" "$2" "$3"

"$D_TOOL_LINUX" init --title "Grüße" "$D_WORK/project" >/dev/null 2>&1 || { echo "init failed" >&2; exit 1; }
mkdir -p "$D_WORK/project/jar/docs/Überblick" "$D_WORK/project/disc/tools"
printf 'Grüße\r\n' >"$D_WORK/project/jar/docs/Überblick/Grüße 日本.txt"
: >"$D_WORK/project/jar/docs/empty.txt"
printf '#!/bin/sh\necho tool\n' >"$D_WORK/project/disc/tools/run.sh"
chmod 755 "$D_WORK/project/disc/tools/run.sh"
printf 'Übersicht\r\n' >"$D_WORK/project/disc/Übersicht.txt"
cp -a "$D_WORK/project" "$D_WORK/linux/project"
cp -a "$D_WORK/project" "$D_WORK/windows/project"
export SOURCE_DATE_EPOCH=1700000000

printf '%-8s %-8s %s\n' Linux Windows case
run_both "check" check project
run_both "check --json" check --json project
for platform in linux windows; do
  # The program that stands for "explorer" on Windows is in the folder SystemRoot names: this
  # machine's own under Wine, not known on Linux (the Linux opener is compared by non_ascii_names.sh).
  D_HOST_LINES="^explorer: " run_both "config --platform $platform" config --platform "$platform" --lang en project
done
run_both "pack" pack project/jar packed.jar
cmp "$D_WORK/linux/packed.jar" "$D_WORK/windows/packed.jar" || disc_fail "pack: the archives differ"
run_both "medium --iso" medium project medium --iso medium.iso --launcher "$D_LAUNCHER" --windows-launcher "$D_WINDOWS_LAUNCHER"
cmp "$D_WORK/linux/medium/install.jar" "$D_WORK/windows/medium/install.jar" || disc_fail "medium: install.jar differs"
cmp "$D_WORK/linux/medium.iso" "$D_WORK/windows/medium.iso" || disc_fail "medium: the images differ"
# What Linux reads of the image made under Wine: names and the modes that start its programs.
listing=$(isoinfo -R -l -i "$D_WORK/windows/medium.iso")
for line in "-r-xr-xr-x .* autorun.sh" "-r-xr-xr-x .* autorun-launcher" "-r-xr-xr-x .* run.sh" "-r-xr-xr-x .* autorun.exe" \
            "-r--r--r-- .* install.jar" "-r--r--r-- .* Übersicht.txt"; do
  grep -q -- "$line" <<<"$listing" || disc_fail "the image lists no '$line'"
done
disc_finish
