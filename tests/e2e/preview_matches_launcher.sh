#!/usr/bin/env bash
# autorun-disc preview draws what the launcher shows: on the demo medium, the preview of the
# default and the Japanese entry, page 1 and page 2 (opened by the first button that lists
# components), equals a screenshot of the launcher's own window, pixel for pixel (the window
# has no frame under a bare X server); so does page 2 of a medium from init, where the click
# leaves the pointer over the check list. An error box makes preview fail.
# Usage: preview_matches_launcher.sh BUILD_DIR
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/launcher.bash"
e2e_on_own_display "$0" "$@"
e2e_setup "$1"

project="$E2E_WORK/project"
medium="$E2E_WORK/medium"
"$here/../../scripts/stage-demo-project.sh" "$E2E_BUILD" "$project" || fail "staging the demo project"
# Button 2 (the components) moves right of the check list, so that the click that opens page 2
# leaves the pointer where it moves no row of the list.
sed -i 's/^Button2Left=18\r\?$/Button2Left=360/' "$project"/jar/com/zelmont/integration/tools/launcher/*.properties
grep -q '^Button2Left=360$' "$project/jar/com/zelmont/integration/tools/launcher/launcher_linux_ja.properties" ||
  fail "the demo's button 2 is not where this test expects it"
"$E2E_BUILD/autorun-disc" medium "$project" "$medium" 2>/dev/null || fail "autorun-disc medium"

same_pixels() {  # A B: ImageMagick counts the pixels that differ
  local differing
  differing=$(compare -metric AE "$1" "$2" null: 2>&1) || true
  [ "$differing" = "0" ] || fail "$(basename "$1") differs from the launcher's window in $differing pixels"
}

for case in "en C" "ja ja_JP.UTF-8"; do
  read -r lang locale <<<"$case"
  LANG=$locale LC_ALL= LC_MESSAGES= AUTORUN_CODEPAGE= \
    "$E2E_BUILD/autorun-disc" preview "$medium" --out "$E2E_WORK/preview" --lang "$lang" >/dev/null ||
    fail "autorun-disc preview --lang $lang"
  colours=$(convert "$E2E_WORK/preview/$lang-page1.png" -format %k info:)
  [ "$colours" -gt 100 ] || fail "the $lang preview has only $colours colours: nothing drawn"
  xdotool mousemove 0 0
  start_launcher "$medium" LANG="$locale" LC_ALL= LC_MESSAGES= AUTORUN_CODEPAGE=
  wait_for_trace '"event":"window"'
  window=$(visible_window TInstallWindows)
  sleep 0.5
  import -window "$window" "$E2E_WORK/$lang-launcher1.png"
  same_pixels "$E2E_WORK/preview/$lang-page1.png" "$E2E_WORK/$lang-launcher1.png"
  click "$window" 380 190   # button 2: the components
  wait_for_trace '"page":2'
  xdotool mousemove 0 0
  sleep 0.5
  import -window "$window" "$E2E_WORK/$lang-launcher2.png"
  same_pixels "$E2E_WORK/preview/$lang-page2.png" "$E2E_WORK/$lang-launcher2.png"
  kill "$LAUNCHER_PID" 2>/dev/null; wait "$LAUNCHER_PID" 2>/dev/null; LAUNCHER_PID=""
done
# A project from init: the default language's entries only, and a components button over the
# check list of page 2. The click in the button's middle leaves the pointer over the list's
# first row, whose description the launcher shows; so does the preview. Every language falls
# back cleanly: no error box, exit status 0.
"$E2E_BUILD/autorun-disc" init "$E2E_WORK/init" --title Demo 2>/dev/null || fail "autorun-disc init"
"$E2E_BUILD/autorun-disc" medium "$E2E_WORK/init" "$E2E_WORK/init-medium" 2>/dev/null || fail "autorun-disc medium of init's project"
LANG=C LC_ALL= LC_MESSAGES= AUTORUN_CODEPAGE= \
  "$E2E_BUILD/autorun-disc" preview "$E2E_WORK/init-medium" --out "$E2E_WORK/init-preview" >/dev/null 2>"$E2E_WORK/init-preview.err" ||
  fail "preview of init's medium: $(cat "$E2E_WORK/init-preview.err")"
[ -s "$E2E_WORK/init-preview.err" ] && fail "preview of init's medium said: $(cat "$E2E_WORK/init-preview.err")"
xdotool mousemove 0 0
start_launcher "$E2E_WORK/init-medium" LANG=C LC_ALL= LC_MESSAGES= AUTORUN_CODEPAGE=
wait_for_trace '"event":"window"'
window=$(visible_window TInstallWindows)
sleep 0.5
click "$window" 60 208   # button 2 (20, 196): the components
wait_for_trace '"page":2'
xdotool mousemove 0 0
sleep 0.5
import -window "$window" "$E2E_WORK/init-launcher2.png"
same_pixels "$E2E_WORK/init-preview/en-page2.png" "$E2E_WORK/init-launcher2.png"
kill "$LAUNCHER_PID" 2>/dev/null; wait "$LAUNCHER_PID" 2>/dev/null; LAUNCHER_PID=""

# An error box in a language drawn: said on standard error, exit status 1.
sed -i 's/^Button1Color=.*/Button1Color=red/' "$E2E_WORK/init/jar/com/zelmont/integration/tools/launcher/launcher_linux.properties"
LANG=C "$E2E_BUILD/autorun-disc" preview "$E2E_WORK/init" --out "$E2E_WORK/red" --lang de >/dev/null 2>"$E2E_WORK/red.err"
status=$?
[ "$status" = 1 ] || fail "preview with an error box ended with $status"
grep -qF "autorun-disc preview: de: the launcher shows the error box \"'red' is not a valid integer value.\"" "$E2E_WORK/red.err" ||
  fail "preview with an error box said: $(cat "$E2E_WORK/red.err")"

# Without $DISPLAY and without Xvfb there is nothing to draw on: a clear error.
message=$(env -u DISPLAY PATH=/nonexistent "$E2E_BUILD/autorun-disc" preview "$medium" --out "$E2E_WORK/none" 2>&1)
status=$?
[ "$status" = 1 ] || fail "preview without an X server ended with $status"
[ "$message" = "autorun-disc preview: no X server: set DISPLAY, or install Xvfb (Debian package xvfb) for a private one" ] ||
  fail "preview without an X server said: $message"
echo "preview: the default and the Japanese entry, pages 1 and 2, and init's page 2 equal the launcher's window"
