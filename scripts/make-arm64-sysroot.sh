#!/usr/bin/env bash
# Makes a private arm64 sysroot from Debian's arm64 packages, for the aarch64 portable launcher:
#   make-arm64-sysroot.sh SYSROOT_DIR
# The packages are fetched with apt-get download through an apt configuration of their own
# (the machine's sources, architecture arm64, package lists and cache in SYSROOT_DIR.apt) and
# unpacked with dpkg -x: the machine's packages and dpkg's architectures stay as they are.
# The headers and static libraries the launcher links (FLTK, libjpeg, zlib), the X client
# libraries it links dynamically, and the C library with the loader, so that the emulator
# (qemu-aarch64-static -L SYSROOT_DIR) runs it. Nothing is done when SYSROOT_DIR already holds
# this list of packages.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: make-arm64-sysroot.sh SYSROOT_DIR" >&2; exit 2; }
mkdir -p "$(dirname "$1")"
sysroot=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")

packages=(
  libfltk1.3-dev libjpeg62-turbo-dev zlib1g-dev
  libx11-dev x11proto-dev libxft-dev libfontconfig-dev libfreetype-dev libxrender-dev
  libxcursor-dev libxfixes-dev libxext-dev libxinerama-dev
  libx11-6 libxft2 libfontconfig1 libfreetype6 libxrender1 libxcursor1 libxfixes3 libxext6
  libxinerama1 libxcb1 libxau6 libxdmcp6 libbsd0 libmd0 libexpat1 libpng16-16 libbrotli1 zlib1g
  libc6 libgcc-s1
)
stamp="$sysroot/.packages"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "${packages[*]}" ]; then exit 0; fi

fail() {
  echo "make-arm64-sysroot.sh: $1" >&2
  exit 1
}

apt_dir="$sysroot.apt"
rm -rf "$sysroot" "$apt_dir"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d" "$apt_dir/debs"
: > "$apt_dir/status"
# The machine's package sources, read for arm64 instead of its own architecture.
[ -f /etc/apt/sources.list ] && cp /etc/apt/sources.list "$apt_dir/sources.list"
[ -f "$apt_dir/sources.list" ] || : > "$apt_dir/sources.list"
for source in /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
  [ -f "$source" ] && cp "$source" "$apt_dir/sources.list.d/"
done
cat > "$apt_dir/apt.conf" <<EOF
APT::Architecture "arm64";
APT::Architectures { "arm64"; };
Dir::State "$apt_dir";
Dir::State::Lists "$apt_dir/lists";
Dir::State::status "$apt_dir/status";
Dir::Cache "$apt_dir/cache";
Dir::Etc::SourceList "$apt_dir/sources.list";
Dir::Etc::SourceParts "$apt_dir/sources.list.d";
Dir::Etc::Preferences "$apt_dir/preferences";
Dir::Etc::PreferencesParts "$apt_dir/preferences.d";
EOF
# As root, apt-get fetches as the user _apt, who may not write into this folder.
[ "$(id -u)" -ne 0 ] || echo 'APT::Sandbox::User "root";' >> "$apt_dir/apt.conf"
export APT_CONFIG="$apt_dir/apt.conf"

echo "Fetching the arm64 package lists (into $apt_dir)"
if ! errors=$(apt-get update -qq 2>&1); then
  echo "$errors" >&2
  fail "apt-get update of the arm64 package lists failed (sources copied from /etc/apt into $apt_dir)"
fi
echo "Fetching ${#packages[@]} arm64 packages"
if ! errors=$(cd "$apt_dir/debs" && apt-get download -qq "${packages[@]/%/:arm64}" 2>&1); then
  echo "$errors" >&2
  fail "apt-get download of the arm64 packages failed: ${packages[*]}"
fi
mkdir -p "$sysroot"
for deb in "$apt_dir"/debs/*.deb; do
  dpkg -x "$deb" "$sysroot" || fail "dpkg -x could not unpack $deb"
done
# Links to absolute paths would leave the sysroot: each is made relative to its own folder.
while IFS= read -r -d '' link; do
  target=$(readlink "$link")
  case $target in
    /*) ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$sysroot$target")" "$link" ;;
  esac
done < <(find "$sysroot" -type l -print0)
rm -rf "$apt_dir/debs"
echo "${packages[*]}" > "$stamp"
echo "arm64 sysroot ready: $sysroot"
