#!/usr/bin/env bash
# The Debian package as an author meets it (CI, as root): its contents and fields, lintian's
# verdict, then installed with apt-get, a medium and its image written from a folder outside
# the repository with the installed autorun-disc alone, and the package removed again.
# Both portable launchers go onto the medium.
# Usage: installed_package.sh PACKAGE.deb BUILD_DIR   (BUILD_DIR: the build whose version the
# package must have)
set -euo pipefail
deb=$(realpath "$1")
build=$(realpath "$2")
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }

echo "--- dpkg-deb -c $(basename "$deb")"
contents=$(dpkg-deb -c "$deb")
echo "$contents"
for path in ./usr/bin/autorun-disc ./usr/lib/autorun-disc/autorun-launcher ./usr/lib/autorun-disc/autorun-launcher-aarch64 \
            ./usr/lib/autorun-disc/autorun-disc-preview ./usr/lib/autorun-disc/libautorun-atspi.so \
            ./usr/share/man/man1/autorun-disc.1.gz ./usr/share/man/man5/autorun-medium.5.gz \
            ./usr/share/bash-completion/completions/autorun-disc ./usr/share/doc/autorun-disc/copyright \
            ./usr/share/doc/autorun-disc/changelog.gz; do
  grep -qE " $path\$" <<<"$contents" || fail "the package lacks $path"
done

echo "--- dpkg-deb -f"
dpkg-deb -f "$deb" Package Version Architecture Installed-Size Depends Recommends Suggests
[ "$(dpkg-deb -f "$deb" Version)" = "$("$build/autorun-disc" --version | cut -d' ' -f2)" ] ||
  fail "the package's version is not autorun-disc --version's"
depends=$(dpkg-deb -f "$deb" Depends)
grep -q 'libc6 (>= ' <<<"$depends" || fail "Depends lacks libc6: $depends"
[ -z "$(dpkg-deb -f "$deb" Recommends)" ] || fail "the package recommends $(dpkg-deb -f "$deb" Recommends)"
[ "$(dpkg-deb -f "$deb" Suggests)" = "xvfb, osslsigncode" ] || fail "Suggests is not xvfb, osslsigncode"
echo "size: $(stat -c %s "$deb") bytes"

echo "--- lintian"
lintian --info --fail-on error "$deb" || fail "lintian reports an error"

echo "--- apt-get install"
shared=$(mktemp -d)
chmod 0755 "$shared"
cp "$deb" "$shared/"
chmod 0644 "$shared/$(basename "$deb")"
work=$(mktemp -d)
cleanup() {
  rm -rf "$work" "$shared"
  if dpkg-query -W -f='${Status}' autorun-disc 2>/dev/null | grep -q 'ok installed'; then
    DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq autorun-disc >/dev/null
  fi
}
trap cleanup EXIT
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$shared/$(basename "$deb")"

echo "--- the installed autorun-disc, from $work"
cd "$work"
export PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
[ "$(command -v autorun-disc)" = /usr/bin/autorun-disc ] || fail "autorun-disc on PATH is $(command -v autorun-disc)"
autorun-disc --version
man -w autorun-disc
man -w 5 autorun-medium
autorun-disc init project --title "Packaged Product 1"
autorun-disc check project
autorun-disc medium project medium --iso medium.iso
cmp medium/bin/linux-x86_64/autorun-launcher /usr/lib/autorun-disc/autorun-launcher ||
  fail "the medium's launcher is not the installed one"
cmp medium/bin/linux-x86_64/libautorun-atspi.so /usr/lib/autorun-disc/libautorun-atspi.so ||
  fail "the medium's accessibility plugin is not the installed one"
cmp medium/bin/linux-aarch64/autorun-launcher /usr/lib/autorun-disc/autorun-launcher-aarch64 ||
  fail "the medium's aarch64 launcher is not the installed one"
[ -s medium.iso ] || fail "no ISO image"
autorun-disc check medium
LANG=C autorun-disc config medium | sed -n '1,6p'
# preview runs the installed autorun-disc-preview, on a private Xvfb of its own.
env -u DISPLAY autorun-disc preview medium --out pictures --lang en --page 1
[ -s pictures/en-page1.png ] || fail "preview wrote no picture"
mkdir -p launcher/portable
cp /usr/lib/autorun-disc/autorun-launcher launcher/portable/autorun-launcher
"$source_dir/tests/e2e/medium_portable_launcher.sh" "$work/launcher"
if [ -e /usr/lib/autorun-disc/autorun.exe ]; then
  echo "the package carries the Windows launcher: $(stat -c %s /usr/lib/autorun-disc/autorun.exe) bytes"
  cmp medium/autorun.exe /usr/lib/autorun-disc/autorun.exe || fail "the medium's autorun.exe is not the installed one"
fi

echo "--- apt-get remove"
DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq autorun-disc
if [ -e /usr/bin/autorun-disc ] || [ -e /usr/lib/autorun-disc ]; then fail "apt-get remove left files behind"; fi
echo "PASS: the package installs, writes a medium from $work and is removed"
