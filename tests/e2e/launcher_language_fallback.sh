#!/usr/bin/env bash
# A medium with the default language's entry only serves every user: started in German,
# Spanish, French and Japanese locales the launcher reads that entry (the trace says it is a
# fallback), shows its window with the default texts, all eleven buttons laid out, and no error
# box. Where a German entry exists, German users still get it.
# Usage: launcher_language_fallback.sh BUILD_DIR
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/launcher.bash"
e2e_on_own_display "$0" "$@"
e2e_setup "$1"

properties() {  # TITLE
  printf '[ENT]\nLauncherTitle=%s\nImageSizeWidth=620\nImageSizeHeight=440\nMainImage=main.jpg\n' "$1"
  printf 'SecondImage=second.jpg\nActionTotal=0\nButton1Text=Exit\nButton1Action=$EXIT$\n'
  for i in 1 2 3 4 5 6 7 8 9 10 11; do
    printf 'Button%sLeft=18\nButton%sTop=%s\nButton%sColor=blue\n' "$i" "$i" $((120 + 30 * i)) "$i"
  done
}

disc="$E2E_WORK/disc"
properties "Default Setup" | make_disc "$disc" ""
default_entry='"entry":"com/zelmont/integration/tools/launcher/launcher_windows.properties"'

for locale in de_DE.UTF-8 es_ES.UTF-8 fr_FR.UTF-8 ja_JP.UTF-8 en_US.UTF-8; do
  start_launcher "$disc" LANG=$locale LC_ALL= LC_MESSAGES= AUTORUN_CODEPAGE=
  wait_for_trace '"event":"window"'
  expect_trace "$default_entry"
  case $locale in
    en_*) expect_trace '"fallback":false' ;;
    *) expect_trace '"fallback":true' ;;
  esac
  expect_trace '"caption":"Default Setup"'
  grep -q '"event":"error"' "$E2E_WORK/trace.jsonl" && fail "$locale: an error box: $(grep '"event":"error"' "$E2E_WORK/trace.jsonl")"
  window=$(visible_window TInstallWindows)
  click "$window" 40 160   # button 1: Exit, where the default entry put it
  wait_for_exit
  [ "$LAUNCHER_STATUS" = 0 ] || fail "$locale: the launcher ended with $LAUNCHER_STATUS"
done

# A German entry beside the default one wins for German users.
properties "Einrichtung" > "$E2E_WORK/jar-source/com/zelmont/integration/tools/launcher/launcher_windows_de.properties"
"$E2E_BUILD/autorun-disc" pack "$E2E_WORK/jar-source" "$disc/install.jar" >/dev/null 2>&1 || fail "pack"
start_launcher "$disc" LANG=de_DE.UTF-8 LC_ALL= LC_MESSAGES= AUTORUN_CODEPAGE=
wait_for_trace '"event":"window"'
expect_trace '"entry":"com/zelmont/integration/tools/launcher/launcher_windows_de.properties","fallback":false'
expect_trace '"caption":"Einrichtung"'
kill "$LAUNCHER_PID"
wait_for_exit
echo "PASS"
