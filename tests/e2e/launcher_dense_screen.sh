#!/usr/bin/env bash
# The launcher on screens of several densities, one row of the table each: the desktop's
# setting (none, Xft.dpi through xrdb, GDK_SCALE), and what the window then shows: its size
# (the configured one times the factor, in the trace too), the picture (the medium's @2x one,
# told apart by a magenta corner, from a factor of 1.5 on; otherwise the plain one, smoothed
# where it is scaled: intermediate colours at its green/white edge) and the width of a menu
# button's frame. Without a setting every one of these is the pixel it always was.
# Usage: launcher_dense_screen.sh BUILD_DIR
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/launcher.bash"
e2e_on_own_display "$0" "$@"
e2e_setup "$1"
command -v xrdb >/dev/null || fail "xrdb is missing (x11-xserver-utils)"

disc="$E2E_WORK/disc"
{
  cat <<'PROPERTIES'
[ENT]
LauncherTitle=Density Test
Title=Density
ImageSizeWidth=620
ImageSizeHeight=440
MainImage=main.jpg
SecondImage=second.jpg
ActionTotal=0
Button1Text=First
Button1Action=$EXIT$
PROPERTIES
  for i in $(seq 1 11); do printf 'Button%dLeft=18\nButton%dTop=%d\nButton%dColor=gray\n' "$i" "$i" $((120 + 30 * i)) "$i"; done
} | make_disc "$disc" ""
# The plain picture: green left of x = 320, white right of it, in flat 8 x 8 blocks that the
# JPEG keeps exact. The @2x one: the same at twice the size with a magenta corner.
image="$E2E_WORK/jar-source/com/zelmont/integration/tools/launcher/image"
convert -size 620x440 xc:white -fill '#008000' -draw 'rectangle 0,0 319,439' \
  -sampling-factor 1x1 -quality 100 "$image/main.jpg" || fail "convert"
convert -size 1240x880 xc:white -fill '#008000' -draw 'rectangle 0,0 639,879' -fill '#ff00ff' \
  -draw 'rectangle 0,0 63,63' -sampling-factor 1x1 -quality 100 "$image/main@2x.jpg" || fail "convert"
"$E2E_BUILD/autorun-disc" pack "$E2E_WORK/jar-source" "$disc/install.jar" >/dev/null 2>&1 || fail "pack"

scaled() { awk -v p="$1" -v f="$2" 'BEGIN { v = p * f; printf "%d", (v < 0 ? -int(-v + 0.5) : int(v + 0.5)) }'; }

# row SHOT Y X0 X1: the colours of the pixels X0..X1 of row Y, one "R G B" a line.
row() {
  convert "$1" -crop "$(($4 - $3 + 1))x1+$3+$2" +repage -depth 8 txt:- |
    sed -n 's/^[0-9]*,[0-9]*: *(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p'
}
# near R G B  WANT_R WANT_G WANT_B: within the few levels a JPEG may be off by.
near() { [ $(( ($1-$4)*($1-$4) < 64 && ($2-$5)*($2-$5) < 64 && ($3-$6)*($3-$6) < 64 )) = 1 ]; }
green="0 128 0" white="255 255 255" magenta="255 0 255" blue="0 0 255"

# setting: "none", "xft:DPI" or "gdk:SCALE"; factor: what the launcher must take from it.
while read -r setting factor; do
  xrdb -nocpp -remove 2>/dev/null
  environment=()
  case $setting in
    xft:*) printf 'Xft.dpi:\t%s\n' "${setting#xft:}" | xrdb -nocpp -merge || fail "xrdb" ;;
    gdk:*) environment=("GDK_SCALE=${setting#gdk:}") ;;
  esac
  start_launcher "$disc" "${environment[@]}"
  wait_for_trace '"event":"window"'
  width=$(scaled 620 "$factor") height=$(scaled 440 "$factor")
  expect_trace "\"width\":$width,\"height\":$height,\"scale\":$factor}"
  window=$(visible_window TInstallWindows)
  read -r _ _ w h < <(geometry "$window")
  [ "$w x $h" = "$width x $height" ] || fail "$setting: client area $w x $h, wanted $width x $height"
  shot="$E2E_WORK/$setting.png"
  import -window "$window" "$shot"

  # The picture's corner: magenta only where the @2x picture serves.
  read -r r g b < <(row "$shot" 5 5 5)
  if awk -v f="$factor" 'BEGIN { exit !(f >= 1.5) }'; then corner=$magenta; else corner=$green; fi
  near $r $g $b $corner || fail "$setting: corner $r $g $b, wanted $corner"

  # The green/white edge: sharp where the picture is drawn pixel for pixel (no setting, or
  # the @2x one at 2), smoothed where it is scaled.
  edge=$(scaled 320 "$factor")
  between=0
  while read -r r g b; do
    near $r $g $b $green || near $r $g $b $white || between=$((between + 1))
  done < <(row "$shot" "$(scaled 50 "$factor")" $((edge - 6)) $((edge + 5)))
  case $factor in
    1|2) [ "$between" = 0 ] || fail "$setting: $between blurred pixels at the edge of a picture drawn 1:1" ;;
    *) [ "$between" -gt 0 ] || fail "$setting: the scaled picture's edge is not smoothed" ;;
  esac

  # The menu button's left frame: blue columns from its scaled left edge, then its body.
  left=$(scaled 18 "$factor")
  frame=0
  while read -r r g b; do
    near $r $g $b $blue || break
    frame=$((frame + 1))
  done < <(row "$shot" "$(scaled 160 "$factor")" "$left" $((left + 8)))
  [ "$frame" = "$(scaled 1 "$factor")" ] || fail "$setting: the button's frame is $frame pixels wide"

  kill "$LAUNCHER_PID" 2>/dev/null
  wait "$LAUNCHER_PID" 2>/dev/null
  LAUNCHER_PID=""
done <<'TABLE'
none 1
xft:192 2
gdk:2 2
xft:120 1.25
TABLE
echo "PASS"
