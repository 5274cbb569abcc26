#!/usr/bin/env bash
# The tests of the Windows download (make test-windows-package), each run in the Wine session
# of the 64-bit build: the archive's files, and media made by the autorun-disc.exe it holds.
# autorun.exe is started from the build this machine runs (wine-processor.sh): the archive's
# 32-bit one, or the same sources built as a 64-bit program.
# Usage: run-all.sh WINDOWS_BUILD WINDOWS64_BUILD HOST_BUILD
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
shipped=$(cd "$1" && pwd) wide=$(cd "$2" && pwd) host=$(cd "$3" && pwd)
version=$("$host/autorun-disc" --version | cut -d' ' -f2)
zip_file="$host/autorun-disc-$version-windows.zip"
[ -f "$zip_file" ] || { echo "no $zip_file (make windows-package writes it)" >&2; exit 1; }
runnable="$shipped/autorun.exe"
[ "$("$here/../wine-processor.sh")" = i686 ] || runnable="$wide/autorun.exe"
# The launcher to start and the program that finds its window's place on the screen.
cmake --build "$(dirname "$runnable")" --parallel 2 --target autorun probe >/dev/null

failed=()
for test in "$here"/download_*.sh "$here"/medium_*.sh; do
  name=$(basename "$test" .sh)
  echo "--- $name"
  status=0
  "$here/../wine-session.sh" "$wide" "$test" "$zip_file" "$host" "$runnable" || status=$?
  case $status in
    0) echo "--- $name: passed" ;;
    77) echo "--- $name: skipped" ;;  # what the machine lacks (FUSE), said by the test
    *) echo "--- $name: FAILED"; failed+=("$name") ;;
  esac
done
[ ${#failed[@]} -eq 0 ] || { echo "failed: ${failed[*]}" >&2; exit 1; }
