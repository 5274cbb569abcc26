#!/usr/bin/env bash
# autorun-disc preview --scale draws the window as a dense screen of that factor shows it: at 2
# twice the size with the @2x picture, at 1.25 (below 1.5) the plain picture scaled. Without
# --scale it draws at factor 1 whatever the display says (Xft.dpi 192 here), so that previews
# are the same on every machine. Usage: preview_scale.sh BUILD_DIR
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/launcher.bash"
e2e_on_own_display "$0" "$@"
e2e_setup "$1"

project="$E2E_WORK/project"
"$E2E_BUILD/autorun-disc" init "$project" 2>/dev/null || fail "autorun-disc init"
# A red companion, to tell it from the plain picture scaled up.
convert -size 1240x880 xc:'#d02020' -quality 95 "$project/jar/com/zelmont/integration/tools/launcher/image/main@2x.jpg" ||
  fail "drawing the red @2x picture"
echo "Xft.dpi: 192" | xrdb -merge || fail "xrdb"

# preview_at NAME [--scale F]: the English menu page as $E2E_WORK/NAME/en-page1.png.
preview_at() {
  local name=$1; shift
  LANG=C "$E2E_BUILD/autorun-disc" preview "$project" --out "$E2E_WORK/$name" --lang en --page 1 "$@" >/dev/null ||
    fail "autorun-disc preview $*"
}
size() { identify -format '%wx%h' "$E2E_WORK/$1/en-page1.png"; }
red_at() {  # NAME X Y: whether the pixel there is the companion's red
  local pixel
  pixel=$(convert "$E2E_WORK/$1/en-page1.png" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)]" info:)
  read -r r g <<<"$pixel"
  [ "$r" -gt 180 ] && [ "$g" -lt 70 ]
}

preview_at plain
[ "$(size plain)" = 620x440 ] || fail "preview without --scale under Xft.dpi 192 is $(size plain), not 620x440"
red_at plain 600 20 && fail "preview without --scale shows the @2x picture"

preview_at double --scale 2
[ "$(size double)" = 1240x880 ] || fail "preview --scale 2 is $(size double), not 1240x880"
red_at double 1200 40 || fail "preview --scale 2 does not show the @2x picture"

preview_at quarter --scale 1.25
[ "$(size quarter)" = 775x550 ] || fail "preview --scale 1.25 is $(size quarter), not 775x550"
red_at quarter 750 25 && fail "preview --scale 1.25 shows the @2x picture"
# Without $DISPLAY the preview starts an Xvfb of its own, whose screen holds the window at the
# largest factor (1280 x 1024 would not).
LANG=C env -u DISPLAY "$E2E_BUILD/autorun-disc" preview "$project" --out "$E2E_WORK/four" --lang en --page 1 --scale 4 \
  >/dev/null || fail "autorun-disc preview --scale 4 on a private X server"
[ "$(size four)" = 2480x1760 ] || fail "preview --scale 4 on a private X server is $(size four), not 2480x1760"
echo "preview: factor 1 under Xft.dpi 192, twice the size with the @2x picture at 2, the plain picture at 1.25, factor 4 on a private X server"
