#!/usr/bin/env bash
# A medium written with the author's product, company, copyright, version and icon: what
# Windows itself reads of the medium's autorun.exe (its version functions, and the icon its
# shell shows), and the changed program started as AutoPlay would start it.
# Usage: branded_medium.sh WINDOWS_BUILD HOST_BUILD
set -uo pipefail
source "$(dirname "$0")/lib/wine_launcher.bash"
w_setup "$1" "$2"
source_dir=$(cd "$(dirname "$0")/../../.." && pwd)

# The author's icon: blue at 16 pixels, red at 32 and 48, and a PNG of 256.
for size in 16 32 48 256; do
  colour='#C03020'; [ "$size" = 16 ] && colour='#2040C0'
  convert -size "${size}x$size" xc:"$colour" "PNG32:$W_WORK/$size.png" || fail "drawing the icon"
done
icotool -c -b 32 -o "$W_WORK/author.ico" "$W_WORK"/{16,32,48}.png -r "$W_WORK/256.png" || fail "icotool"

medium="$W_WORK/medium"
"$source_dir/scripts/stage-demo-project.sh" "$W_HOST" "$W_WORK/project" >/dev/null || fail "staging the demo project"
cp "$W_BUILD/autorun.exe" "$W_WORK/built.exe"
"$W_HOST/autorun-disc" medium "$W_WORK/project" "$medium" --windows-launcher "$W_BUILD/autorun.exe" \
  --icon "$W_WORK/author.ico" --product "Lumen Office" --company "Lumen Works Ltd" \
  --copyright "© 2026 Lumen Works · ルーメン" --product-version 5.2.1 >/dev/null 2>&1 || fail "autorun-disc medium"
cmp -s "$W_BUILD/autorun.exe" "$W_WORK/built.exe" || fail "the built autorun.exe was changed"

version=$(probe version "$(winpath "$medium/autorun.exe")") || fail "Windows reads no version resource"
expected="ProductName=Lumen Office
CompanyName=Lumen Works Ltd
LegalCopyright=© 2026 Lumen Works · ルーメン
ProductVersion=5.2.1
Comments=autorun-launcher $(probe version "$(winpath "$W_BUILD/autorun.exe")" | sed -n 's/^ProductVersion=//p')
FileDescription=Installation medium start menu
FileVersion=$(probe version "$(winpath "$W_BUILD/autorun.exe")" | sed -n 's/^FileVersion=//p')
product version 5.2.1.0"
[ "$version" = "$expected" ] || fail "Windows reads of the version resource:"$'\n'"$version"$'\n'"expected:"$'\n'"$expected"

icon=$(probe icon "$(winpath "$medium/autorun.exe")") || fail "the shell finds no icon in autorun.exe"
[ "$icon" = "32 32 C03020" ] || fail "the shell shows the icon '$icon', not the author's red one of 32 pixels"

start_launcher "$medium"
wait_for_trace '"event":"window","caption":"Lumen Data Studio 5 Setup"'
client_origin TInstallWindows >/dev/null
echo "PASS: $(wc -c < "$W_BUILD/autorun.exe") bytes built, $(wc -c < "$medium/autorun.exe") on the medium"
