#!/usr/bin/env bash
# autorun-disc.exe preview draws autorun.exe's own window: on a project made by init (in a
# folder named beyond the ANSI code page, its pictures written to another), each language's
# page 1 and page 2 equal a screenshot of autorun.exe's client area on the same medium, pixel
# for pixel, in English and in Japanese (an entry of its own in Shift-JIS, the launcher started
# under a Japanese locale, the preview under Wine's default one). --scale draws at a factor;
# an error box makes preview fail with the launcher's message. check --layout measures the
# buttons with the Windows window.
# Usage: preview.sh WINDOWS64_BUILD HOST_BUILD AUTORUN_EXE
set -uo pipefail
source "$(dirname "$0")/../e2e/lib/wine_launcher.bash"
w_setup "$1" "$2"
tool="$W_BUILD/autorun-disc.exe"
project="Vorschau Ü 日本"
launcher_folder="jar/com/zelmont/integration/tools/launcher"
cd "$W_WORK" || exit 1

wine "$tool" init "$project" >/dev/null 2>&1 || fail "init"
# A Japanese entry of its own: button 1 reads "インストール" in Shift-JIS.
sed 's/^Button1Text=.*/Button1Text=\x83\x43\x83\x93\x83\x58\x83\x67\x81\x5B\x83\x8B/' \
  "$project/$launcher_folder/launcher_windows.properties" >"$project/$launcher_folder/launcher_windows_ja.properties"

wine "$tool" preview "$project" --out "Bilder 日本" >out.txt 2>err.txt || fail "preview: $(cat err.txt)"
[ -s err.txt ] && fail "preview said: $(cat err.txt)"
tr -d '\r' <out.txt >names.txt
expected=""
for lang in en de es fr ja; do
  for page in 1 2; do expected+="Z:${W_WORK//\//\\}\\Bilder 日本\\$lang-page$page.png"$'\n'; done
done
[ "$(cat names.txt)"$'\n' = "$expected" ] || fail "preview named: $(cat names.txt)"
size=$(identify -format '%wx%h' "Bilder 日本/en-page1.png") || fail "en-page1.png is no picture"
for picture in "Bilder 日本"/*.png; do
  [ "$(identify -format '%wx%h' "$picture")" = "$size" ] || fail "$picture is not $size"
done
cmp -s "Bilder 日本/en-page1.png" "Bilder 日本/en-page2.png" && fail "page 2 is page 1"
cmp -s "Bilder 日本/en-page1.png" "Bilder 日本/ja-page1.png" && fail "the Japanese entry is not drawn"

# The medium as autorun.exe reads it.
mkdir medium
wine "$tool" pack "$project/jar" medium/install.jar >/dev/null 2>&1 || fail "pack"
cp "$project/autorun.inf" "$W_BUILD/autorun.exe" medium/

# matches_launcher PICTURE SHOT: screenshots of autorun.exe's client area into SHOT until it
# equals PICTURE pixel for pixel (ImageMagick counts the pixels that differ), for up to 30 s: a
# loaded machine may take a while to paint.
matches_launcher() {
  local differing=""
  for _ in $(seq 1 60); do
    region TInstallWindows 0 0 "${size%x*}" "${size#*x}" "$2"
    differing=$(compare -metric AE "$1" "$2" null: 2>&1) || true
    [ "$differing" = "0" ] && return 0
    sleep 0.5
  done
  fail "$1 differs from autorun.exe's window in $differing pixels"
}
# Button 2 (20, 196) lists the components: clicked in its middle, it opens page 2; the pointer
# rests there, and Windows tells the check list nothing until it moves: no description shows.
for case in "en C" "ja ja_JP.UTF-8"; do
  read -r lang locale <<<"$case"
  xdotool mousemove 0 0
  start_launcher medium LC_ALL="$locale"
  wait_for_trace '"event":"window"'
  matches_launcher "Bilder 日本/$lang-page1.png" "launcher-$lang-1.png"
  click TInstallWindows 60 208
  wait_for_trace '"page":2'
  matches_launcher "Bilder 日本/$lang-page2.png" "launcher-$lang-2.png"
  probe close TInstallWindows
  wait_for_exit
done

# At a factor: the client area as on a screen of that density.
wine "$tool" preview "$project" --out scaled --scale 1.5 --lang de --page 2 >out.txt 2>err.txt || fail "--scale: $(cat err.txt)"
[ "$(tr -d '\r' <out.txt)" = "Z:${W_WORK//\//\\}\\scaled\\de-page2.png" ] || fail "--scale named: $(cat out.txt)"
width=${size%x*} height=${size#*x}
[ "$(identify -format '%wx%h' scaled/de-page2.png)" = "$(( (width * 3 + 1) / 2 ))x$(( (height * 3 + 1) / 2 ))" ] ||
  fail "at 1.5: $(identify -format '%wx%h' scaled/de-page2.png), at 1: $size"

# check --layout: the init project passes; a button over another and one past the client
# area's edge are reported by their lines; nothing past a value the launcher refuses.
wine "$tool" check --layout "$project" >clean.txt 2>&1 || fail "check --layout of init's project: $(cat clean.txt)"
entry="$project/$launcher_folder/launcher_windows.properties"
sed -i 's/^Button2Top=196/Button2Top=170/; s/^Button4Left=20/Button4Left=500/' "$entry"
wine "$tool" check --layout "$project" >faults.txt 2>&1
status=$?
[ "$status" = 1 ] || fail "check --layout with faults ended with $status"
box='[0-9]+ x [0-9]+'
for pattern in \
  "^launcher_windows\.properties \[ENT\] Button2Top: error: button 2 \(20, 170, $box\) overlaps button 1 \(20, 160, $box\)" \
  "^launcher_windows\.properties \[ENT\] Button4Left: error: button 4 \(500, 268, $box\) reaches past the edge of the $width x $height window"; do
  tr -d '\r' <faults.txt | grep -qE -- "$pattern" || fail "no line like: $pattern (got: $(cat faults.txt))"
done
sed -i 's/^Button2Top=170/Button2Top=196/; s/^Button4Left=500/Button4Left=20/; s/^Button1Color=.*/Button1Color=red/' "$entry"
wine "$tool" check --layout "$project" >colour.txt 2>&1
status=$?
[ "$status" = 1 ] || fail "check --layout with a refused colour ended with $status"
tr -d '\r' <colour.txt | grep -q "^launcher_windows.properties \[ENT\] Button1Color: error: 'red' is not a valid integer value" ||
  fail "no colour error: $(cat colour.txt)"
grep -q "overlaps\|reaches past" colour.txt && fail "layout findings after a loading error: $(cat colour.txt)"

# An error box in a language drawn: said on standard error, exit status 1, the pictures written.
wine "$tool" preview "$project" --out red --lang de >out.txt 2>err.txt
status=$?
[ "$status" = 1 ] || fail "preview with an error box ended with $status"
grep -qF "autorun-disc preview: de: the launcher shows the error box \"'red' is not a valid integer value.\"" err.txt ||
  fail "preview with an error box said: $(cat err.txt)"
[ -f red/de-page1.png ] && [ -f red/de-page2.png ] || fail "no pictures with an error box"

# A folder that is not there: the Linux tool's message.
message=$(wine "$tool" preview "nicht da" --out none 2>&1 | tr -d '\r')
[ "$message" = "autorun-disc preview: nicht da is not a directory" ] || fail "a missing folder: $message"
echo "PASS"
