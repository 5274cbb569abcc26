#!/usr/bin/env bash
# Installs the Debian packages the project needs, when any is missing (as root, or through sudo).
set -euo pipefail
packages=(
  cmake ninja-build g++ make pkg-config
  zlib1g-dev libzip-dev libdeflate-dev libjpeg62-turbo-dev libfltk1.3-dev libxft-dev libfontconfig-dev
  googletest libgtest-dev libgmock-dev
  fonts-dejavu-core fonts-ipafont-gothic
  xvfb xauth xdotool imagemagick x11-utils xterm xdg-utils
  unzip zip locales
  libxcursor-dev libxinerama-dev
  xorriso shellcheck dash fuseiso procps
  man-db bash-completion
)
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang libclang-rt-14-dev)
fi
# The Windows launcher: the mingw-w64 cross compiler (its -posix compilers), zlib for it, and
# Wine with fonts to run the tests.
if [ "${1:-}" = "--windows" ]; then
  packages+=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 libz-mingw-w64-dev
             wine wine64 fonts-wine fonts-liberation)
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
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# The tests read a German locale's decimal separator from the C library's locale data.
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  echo "Generating the locale de_DE.UTF-8"
  $sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
