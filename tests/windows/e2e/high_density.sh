#!/usr/bin/env bash
# autorun.exe on dense screens under Wine: with the prefix's LogPixels at 192 and at 144 the
# window's client area, a menu button (its place, border, size) and the information dialog
# are multiplied by 2 and 1.5, the trace tells the factor, and the medium's @2x picture is
# shown, filling the scaled picture area. The value is removed again at the end: the other
# tests run at 96 dpi. Usage: high_density.sh WINDOWS_BUILD HOST_BUILD
set -uo pipefail
source "$(dirname "$0")/lib/wine_launcher.bash"
w_setup "$1" "$2"

desktop_key='HKCU\Control Panel\Desktop'
set_dpi() {
  if [ "$1" = 96 ]; then
    wine reg delete "$desktop_key" /v LogPixels /f </dev/null >/dev/null 2>&1
  else
    wine reg add "$desktop_key" /v LogPixels /t REG_DWORD /d "$1" /f </dev/null >/dev/null 2>&1 || fail "LogPixels $1"
  fi
}
trap 'set_dpi 96; w_cleanup' EXIT

# The @2x companion of main.jpg is plain magenta: wherever it shows, the picture is the @2x one.
mkdir -p "$W_WORK/pictures"
convert -size 1240x880 xc:'#FF00FF' -quality 95 "$W_WORK/pictures/main@2x.jpg" || fail "convert"
disc="$W_WORK/Dense Disc"
{ cat <<'PROPERTIES'
[ENT]
LauncherTitle=Dense Setup
ImageSizeWidth=620
ImageSizeHeight=440
MainImage=main.jpg
SecondImage=second.jpg
ActionTotal=0
Button1Text=Show a dialog
Button1Action=[DIALOG]hello
Button1Left=18
Button1Top=150
Button1Color=65280
Button2Text=Exit
Button2Action=$EXIT$
Button2Left=18
Button2Top=200
Button2Color=gray
PROPERTIES
  spare_buttons 3; } | make_disc "$disc" "" "$W_WORK/pictures"

# blue_run FILE row|column: how many pixels of border blue the picture's first row or column
# starts with (a button's top and left borders run along its whole width and height).
blue_run() {
  local crop; [ "$2" = row ] && crop=600x1+0+0 || crop=1x300+0+0
  convert "$1" -crop "$crop" +repage -depth 8 txt:- |
    awk -F'[,:]' 'NR > 1 { if (!/#0000FF/) exit; n++ } END { print n + 0 }'
}
near() { [ $(( $1 - $2 )) -le "$3" ] && [ $(( $2 - $1 )) -le "$3" ]; }
# scaled PIXELS FACTOR_PERCENT: rounded, halves up.
scaled() { echo $(( ($1 * $2 + 50) / 100 )); }

# The button at 96 dpi, the measure of the others.
start_launcher "$disc"
wait_for_trace '"event":"window"'
expect_trace '"scale":1}'
region TInstallWindows 18 150 600 300 "$W_WORK/button96.png"
width96=$(blue_run "$W_WORK/button96.png" row)
height96=$(blue_run "$W_WORK/button96.png" column)
[ "$width96" -gt 20 ] && [ "$height96" -gt 15 ] || fail "button at 96 dpi: $width96 x $height96"
[ "$(pixel TInstallWindows 20 152)" = "00FF00" ] || fail "the 1x picture's button body: $(pixel TInstallWindows 20 152)"
probe close TInstallWindows
wait_for_exit

for case in "192 200 2" "144 150 1.5"; do
  read -r dpi percent factor <<<"$case"
  set_dpi "$dpi"
  start_launcher "$disc"
  wait_for_trace '"event":"window"'
  expect_trace "\"scale\":$factor}"
  # The client area inside the configured 620 x 440 (with the 6 x 25 frame of 96 dpi) multiplied.
  read -r cw ch < <(probe size TInstallWindows)
  [ "$cw $ch" = "$(scaled 614 "$percent") $(scaled 415 "$percent")" ] || fail "$dpi dpi: client area $cw x $ch"
  # The @2x picture fills it, to its last pixel.
  for spot in "1 1" "$((cw - 2)) $((ch - 2))" "$((cw / 2)) $((ch / 2))"; do
    read -r x y <<<"$spot"
    colour=$(pixel TInstallWindows "$x" "$y")
    case $colour in F[C-F]0[0-3]F[C-F]|F[C-F]0[0-3]F[C-F]) ;; *) fail "$dpi dpi: not the @2x picture at ($x, $y): $colour";; esac
  done
  # Button 1 at (18, 150) times the factor: its border (1 pixel left and top, 2 right and
  # bottom) times the factor, the green body inside. Its text is drawn anew at the larger size
  # (in an outline face, whose widths differ from the bitmap face's): the box is about the
  # factor times as high as at 96 dpi, and wider.
  left=$(scaled 18 "$percent") top=$(scaled 150 "$percent") border=$(scaled 1 "$percent") right=$(scaled 2 "$percent")
  [ "$(pixel TInstallWindows "$((left + border - 1))" "$((top + border - 1))")" = "0000FF" ] || fail "$dpi dpi: border"
  [ "$(pixel TInstallWindows "$((left + border))" "$((top + border))")" = "00FF00" ] || fail "$dpi dpi: body"
  [ "$(pixel TInstallWindows "$((left - 1))" "$((top + 4))")" != "0000FF" ] || fail "$dpi dpi: button left of its place"
  region TInstallWindows "$left" "$top" 600 300 "$W_WORK/button$dpi.png"
  width=$(blue_run "$W_WORK/button$dpi.png" row)
  height=$(blue_run "$W_WORK/button$dpi.png" column)
  near "$height" "$(scaled "$height96" "$percent")" 4 || fail "$dpi dpi: button height $height (at 96 dpi $height96)"
  [ "$width" -ge "$(scaled "$width96" $((percent - 30)))" ] || fail "$dpi dpi: button width $width (at 96 dpi $width96)"
  edge=$(convert "$W_WORK/button$dpi.png" -crop "${width}x1+0+$((height / 2))" +repage -depth 8 txt:- |
         awk -v r="$right" -v w="$width" 'NR > 1 { split($1, p, ","); x = p[1] + 0
           if (x >= w - r && !/#0000FF/) bad = 1; if (x == w - r - 1 && !/#00FF00/) bad = 1 } END { print bad ? "bad" : "ok" }')
  [ "$edge" = ok ] || fail "$dpi dpi: the right border is not $right pixels of blue beside the body"
  # The information dialog: 450 x 333 times the factor.
  click TInstallWindows "$((left + 10))" "$((top + 10))"
  wait_for_trace '"event":"dialog"'
  read -r dw dh < <(probe size TDialogForm)
  [ "$dw $dh" = "$(scaled 450 "$percent") $(scaled 333 "$percent")" ] || fail "$dpi dpi: dialog $dw x $dh"
  probe close TInstallWindows
  wine taskkill /f /im autorun.exe </dev/null >/dev/null 2>&1
  wait_for_exit
done
echo "PASS"
