#!/usr/bin/env bash
# Cross-builds the portable launcher for 64-bit ARM Linux:
#   build-portable-aarch64.sh HOST_BUILD_DIR [CMAKE_ARGUMENTS...]
# into HOST_BUILD_DIR/aarch64/portable/autorun-launcher, with the recipe of the x86_64 one
# (cmake/portable.cmake), Debian's aarch64-linux-gnu compilers and the arm64 sysroot that
# scripts/make-arm64-sysroot.sh makes in HOST_BUILD_DIR/arm64-sysroot (once; AUTORUN_ARM64_SYSROOT
# names another). HOST_BUILD_DIR is the build machine's build, whose picture generator draws the
# dialog picture; it is built here when missing. Prints the launcher's path.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: build-portable-aarch64.sh HOST_BUILD_DIR [CMAKE_ARGUMENTS...]" >&2; exit 2; }
source_dir=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
host_build=$(cd "$1" && pwd)
shift
sysroot=${AUTORUN_ARM64_SYSROOT:-$host_build/arm64-sysroot}
build="$host_build/aarch64"

command -v aarch64-linux-gnu-g++ >/dev/null ||
  { echo "build-portable-aarch64.sh: no aarch64-linux-gnu-g++ (scripts/install-deps.sh installs it)" >&2; exit 1; }
"$source_dir/scripts/make-arm64-sysroot.sh" "$sysroot" >&2
cmake --build "$host_build" --parallel "${JOBS:-2}" --target autorun-artwork >&2
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
where=(-DAUTORUN_SYSROOT="$(cd "$sysroot" && pwd)" -DAUTORUN_HOST_BUILD="$host_build")
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$source_dir" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/aarch64-linux-gnu.cmake" "${where[@]}" "$@" >&2
fi
cmake -S "$source_dir" -B "$build" "${where[@]}" >/dev/null
cmake --build "$build" --parallel "${JOBS:-2}" --target autorun-launcher-portable >&2
echo "$build/portable/autorun-launcher"
