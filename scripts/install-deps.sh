#!/usr/bin/env bash
# Installs the Debian packages the project needs, when any is missing (as root, or through sudo).
set -euo pipefail
packages=(
  cmake ninja-build g++ make pkg-config
  zlib1g-dev libzip-dev libdeflate-dev libjpeg62-turbo-dev libfltk1.3-dev libxft-dev libfontconfig-dev
  googletest libgtest-dev libgmock-dev
  fonts-dejavu-core fonts-ipafont-gothic
  xvfb xauth xdotool imagemagick x11-utils x11-xserver-utils xterm xdg-utils
  unzip zip locales groff-base
  libxcursor-dev libxinerama-dev
  shellcheck dash fuseiso procps
  xorriso genisoimage  # only read images in the tests (xorriso, isoinfo); autorun-disc writes them itself
  man-db bash-completion
  clang-format  # the style check of the sources (scripts/format.sh --check)
  # The launcher's accessibility plugin (built against ATK, its bridge and GLib), and its tests:
  # a private session bus, the accessibility bus started on it, and pyatspi reading as a
  # screen reader does.
  libatk1.0-dev libatk-bridge2.0-dev libglib2.0-dev
  dbus dbus-daemon at-spi2-core python3-pyatspi
  osslsigncode openssl
  # The aarch64 portable launcher: its cross compiler (the arm64 libraries it links come from
  # Debian's arm64 packages, unpacked by scripts/make-arm64-sysroot.sh), and the emulator that
  # runs it in the tests.
  g++-aarch64-linux-gnu qemu-user-static
)
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang libclang-rt-14-dev)
fi
# The Windows launcher: the mingw-w64 cross compilers (their -posix compilers; i686 for the
# 32-bit autorun.exe, x86-64 for the 64-bit one and the tests' helpers), zlib for them, Wine
# with fonts to run the tests (wine32 from the i386 architecture runs the 32-bit program), and
# icoutils to read the program's icon and version resource.
if [ "${1:-}" = "--windows" ]; then
  packages+=(g++-mingw-w64-i686-posix binutils-mingw-w64-i686 g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
             libz-mingw-w64-dev wine wine64 wine32:i386 fonts-wine fonts-liberation icoutils)
fi
# The Debian package: dpkg-shlibdeps and dpkg-buildflags, and lintian to check it.
if [ "${1:-}" = "--package" ]; then
  packages+=(dpkg-dev lintian)
fi
missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  # A package mid-upgrade ("install ok unpacked") counts as missing: apt-get finishes it.
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  # Packages of another architecture (wine32:i386) need it known to dpkg before the update.
  for p in "${missing[@]}"; do
    arch=${p#*:}
    if [ "$arch" != "$p" ] && ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
      $sudo dpkg --add-architecture "$arch"
    fi
  done
  # Another apt-get (an unattended upgrade, a second make) may hold dpkg's lock: install waits
  # for it; update does not wait for the lock of the package lists, so it is tried again.
  for attempt in $(seq 1 90); do
    if errors=$($sudo apt-get update -qq 2>&1 >/dev/null); then break; fi
    if ! grep -q 'Could not get lock' <<<"$errors" || [ "$attempt" -eq 90 ]; then echo "$errors" >&2; exit 1; fi
    [ "$attempt" -gt 1 ] || echo "Waiting for another apt-get to release the package lists"
    sleep 10
  done
  $sudo apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
fi
# The tests read a German locale's decimal separator from the C library's locale data.
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  echo "Generating the locale de_DE.UTF-8"
  $sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
