#!/usr/bin/env bash
# Runs the Windows tests (or, with --bench, the start-up benchmark) under Wine on the Windows
# build this machine can run: the 32-bit one that ships, or, where wine-processor.sh says x86_64,
# the same sources built as a 64-bit program in a folder of its own. The checks of the file
# itself (header, imports, resources, manifest) read the 32-bit autorun.exe in both cases.
# autorun-disc.exe, a 64-bit program only, is tested from the 64-bit build in both cases.
# Usage: wine-tests.sh [--bench] WINDOWS_BUILD WINDOWS64_BUILD HOST_BUILD
set -euo pipefail
bench=false
[ "$1" = --bench ] && { bench=true; shift; }
shipped=$1 wide=$2 host=$(cd "$3" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
what="tests"; $bench && what="benchmark"

if [ "$("$here/wine-processor.sh")" = i686 ]; then
  echo "--- Windows $what: the 32-bit autorun.exe under Wine"
  build=$shipped
else
  reason=$("$here/wine-processor.sh" --why 2>&1 >/dev/null)
  files=""
  $bench || files="; the file checks read the 32-bit $shipped/autorun.exe"
  echo "--- Windows $what: $reason: the same sources as a 64-bit program in $wide, under wine64$files"
  generator=()
  command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
  cmake -S "$source_dir" -B "$wide" "${generator[@]}" -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-w64.cmake" \
    -DAUTORUN_WINDOWS_PROCESSOR=x86_64 -DCMAKE_BUILD_TYPE=Release -DAUTORUN_HOST_BUILD="$host" \
    -DAUTORUN_SHIPPED_EXECUTABLE="$(cd "$shipped" && pwd)/autorun.exe" >/dev/null
  build=$wide
fi

if $bench; then
  cmake --build "$build" --parallel --target autorun bench_startup bench_floor_window
  exec "$here/wine-session.sh" "$build" "$source_dir/bench/windows/startup_bench.sh" "$build" "$host" 31
fi
cmake --build "$build" --parallel
if [ "$build" = "$wide" ]; then
  exec "$here/wine-session.sh" "$build" ctest --test-dir "$build" --output-on-failure --timeout 300
fi
# autorun-disc.exe is a 64-bit program only: its tests run from the 64-bit build that make
# windows configured, after the 32-bit build's.
status=0
"$here/wine-session.sh" "$build" ctest --test-dir "$build" --output-on-failure --timeout 300 || status=$?
echo "--- autorun-disc.exe's tests: the 64-bit build in $wide"
cmake --build "$wide" --parallel --target autorun-disc authoring_win_tests autorun echo_words
"$here/wine-session.sh" "$wide" ctest --test-dir "$wide" -L disc_tool --output-on-failure --timeout 300 || status=$?
exit "$status"
