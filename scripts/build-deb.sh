#!/usr/bin/env bash
# Builds the Debian package of autorun-disc from a staged tree with dpkg-deb:
#   build-deb.sh BUILD_DIR [WINDOWS_BUILD_DIR]
# BUILD_DIR is a release build of its own (Debian's hardening flags, prefix /usr); only
# autorun-disc and the portable launcher are built there, and the aarch64 portable launcher in
# BUILD_DIR/aarch64 (scripts/build-portable-aarch64.sh; its sysroot in AUTORUN_ARM64_SYSROOT or
# BUILD_DIR/arm64-sysroot). WINDOWS_BUILD_DIR/autorun.exe goes into the package when it exists. Depends comes from dpkg-shlibdeps over the programs that run
# here: the launchers are data that media carry, never run on this system.
# Prints the path of the package.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
build=$(cd "$1" && pwd)
windows_exe=${2:+$2/autorun.exe}
packaging="$source_dir/packaging/deb"

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
windows=()
if [ -n "$windows_exe" ] && [ -f "$windows_exe" ]; then
  windows=(-DAUTORUN_WINDOWS_LAUNCHER="$(cd "$(dirname "$windows_exe")" && pwd)/autorun.exe")
else
  windows=(-DAUTORUN_WINDOWS_LAUNCHER=)
fi
if [ ! -f "$build/CMakeCache.txt" ]; then
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all
  cppflags=$(dpkg-buildflags --get CPPFLAGS)
  CFLAGS="$(dpkg-buildflags --get CFLAGS) $cppflags" CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $cppflags" \
    LDFLAGS=$(dpkg-buildflags --get LDFLAGS) \
    cmake -S "$source_dir" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr
fi
cmake --build "$build" --parallel "${JOBS:-2}" --target autorun-disc autorun-launcher-portable
# The aarch64 launcher with Debian's hardening flags for arm64.
if [ ! -f "$build/aarch64/CMakeCache.txt" ]; then
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all
  arm64_flags() { DEB_HOST_ARCH=arm64 dpkg-buildflags --get "$1"; }
  CFLAGS="$(arm64_flags CFLAGS) $(arm64_flags CPPFLAGS)" CXXFLAGS="$(arm64_flags CXXFLAGS) $(arm64_flags CPPFLAGS)" \
    LDFLAGS=$(arm64_flags LDFLAGS) "$source_dir/scripts/build-portable-aarch64.sh" "$build" >/dev/null
fi
aarch64=$("$source_dir/scripts/build-portable-aarch64.sh" "$build")
cmake -S "$source_dir" -B "$build" "${windows[@]}" -DAUTORUN_AARCH64_LAUNCHER="$aarch64" >/dev/null

stage="$build/deb-root"
rm -rf "$stage"
DESTDIR="$stage" cmake --install "$build" --strip >/dev/null
# The ELF programs of the package; those that run on this system (all but the portable
# launcher and its accessibility plugin, which only media carry) give Depends.
programs=()
run_here=()
while IFS= read -r -d '' file; do
  [ "$(head -c 4 "$file")" = $'\x7fELF' ] || continue
  case $file in
    "$stage/usr/lib/autorun-disc/autorun-launcher-aarch64") continue ;;  # stripped below, by its own strip
    "$stage/usr/lib/autorun-disc/autorun-launcher" | "$stage/usr/lib/autorun-disc/libautorun-atspi.so") ;;
    *) run_here+=("$file") ;;
  esac
  programs+=("$file")
done < <(find "$stage/usr/bin" "$stage/usr/lib" -type f -print0 | sort -z)
# As Debian's own packages are stripped: no compiler notes left in the programs.
strip --remove-section=.comment --remove-section=.note "${programs[@]}"
aarch64-linux-gnu-strip --remove-section=.comment --remove-section=.note "$stage/usr/lib/autorun-disc/autorun-launcher-aarch64"
doc="$stage/usr/share/doc/autorun-disc"
install -d -m 0755 "$doc" "$stage/usr/share/lintian/overrides" "$stage/DEBIAN"
gzip -9n "$stage/usr/share/man/man1/autorun-disc.1" "$stage/usr/share/man/man5/autorun-medium.5"
install -m 0644 "$packaging/copyright" "$doc/copyright"
install -m 0644 "$packaging/lintian-overrides" "$stage/usr/share/lintian/overrides/autorun-disc"

version=$("$stage/usr/bin/autorun-disc" --version | cut -d' ' -f2)
arch=$(dpkg --print-architecture)
# A native package's changelog: one entry for the version built, dated by the last commit,
# which also dates every file in the package (dpkg-deb clamps their times to it).
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null || date +%s)}
export SOURCE_DATE_EPOCH
date=$(date -R -u -d "@$SOURCE_DATE_EPOCH")
maintainer=$(sed -n 's/^Maintainer: //p' "$packaging/control.in")
printf 'autorun-disc (%s) unstable; urgency=medium\n\n  * Built from the autorun-launcher source tree, version %s.\n\n -- %s  %s\n' \
  "$version" "$version" "$maintainer" "$date" | gzip -9n > "$doc/changelog.gz"
chmod 0644 "$doc/changelog.gz"

# dpkg-shlibdeps reads debian/control of a source tree; it is given a minimal one.
shlibs=$(mktemp -d)
trap 'rm -rf "$shlibs"' EXIT
mkdir "$shlibs/debian"
printf 'Source: autorun-disc\n\nPackage: autorun-disc\nArchitecture: any\n' > "$shlibs/debian/control"
depends=$(cd "$shlibs" && dpkg-shlibdeps -O "${run_here[@]}" | sed -n 's/^shlibs:Depends=//p')

installed_size=$(du -s -k --apparent-size --exclude=DEBIAN "$stage" | cut -f1)
sed -e "s/@VERSION@/$version/" -e "s/@ARCH@/$arch/" -e "s/@DEPENDS@/$depends/" \
    -e "s/@INSTALLED_SIZE@/$installed_size/" "$packaging/control.in" > "$stage/DEBIAN/control"
(cd "$stage" && find usr -type f -print0 | sort -z | xargs -0 md5sum) > "$stage/DEBIAN/md5sums"
chmod 0644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"
find "$stage" -type d -exec chmod 0755 {} +

rm -f "$build"/autorun-disc_*.deb  # one package in the folder: the one just built
package="$build/autorun-disc_${version}_${arch}.deb"
dpkg-deb --root-owner-group -Zxz --build "$stage" "$package" >/dev/null
echo "$package"
