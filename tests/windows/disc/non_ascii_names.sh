#!/usr/bin/env bash
# autorun-disc.exe in folders named beyond the ANSI code page: init, pack, config and
# medium --iso work there and say what autorun-disc says on Linux (config as either system's
# launcher loads it); a project made by
# autorun-disc.exe init checks with 0 errors and packs from a folder with a non-ASCII name.
# Usage: non_ascii_names.sh WINDOWS64_BUILD HOST_BUILD AUTORUN_EXE
set -uo pipefail
source "$(dirname "$0")/lib.bash"
disc_setup "$1" "$2" "$3"

wide="Prüfung 日本"
printf '%-8s %-8s %s\n' Linux Windows case
run_both "init" init "$wide"
run_both "pack" pack "$wide/jar" "$wide/Ausgabe 日本.jar"
# The program that stands for "explorer": Linux's opener on both systems, Windows' shell in the
# folder SystemRoot names (this machine's own under Wine, not known on Linux).
run_both "config --platform linux" config --platform linux --lang en "$wide"
D_HOST_LINES="^explorer: " run_both "config --platform windows" config --platform windows --lang en "$wide"
run_both "medium --iso" medium --no-check "$wide" "Medium 日本" --iso "Abbild 日本.iso" --launcher "$D_LAUNCHER" --windows-launcher "$D_WINDOWS_LAUNCHER"
for made in "Medium 日本/install.jar" "Medium 日本/autorun.sh" "Abbild 日本.iso"; do
  [ -s "$D_WORK/windows/$made" ] || disc_fail "nothing written at $made"
done
isoinfo -R -f -i "$D_WORK/windows/Abbild 日本.iso" | grep -qx "/autorun.sh" || disc_fail "the image holds no autorun.sh"
# The starter pictures come from Windows' imaging component there: check reads them.
run_both "init (code page 1252 name)" init "Grüße"
run_both "check" check "Grüße"
grep -q "^check: 0 errors" "$D_WORK/out.windows" || disc_fail "check of the project made under Wine: $(tail -n 1 "$D_WORK/out.windows")"
disc_finish
