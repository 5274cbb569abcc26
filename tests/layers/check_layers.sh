#!/usr/bin/env bash
# The folders' dependency rule, checked on the sources: each core folder includes only the
# folders below it, no core file includes a window toolkit or X11, only files named *_posix
# include POSIX system headers and only files named *_win include Windows headers (the C
# runtime's <fcntl.h> and <sys/...> count as the system's in both); outside the core, Windows
# headers belong to ui/win32 and the Windows entry point. Each face uses the core and itself
# only; the authoring tool's commands use no face and no toolkit. Prints each violation; fails
# on any.
set -euo pipefail
src="$(cd "${1:-$(dirname "$0")/../../src}" && pwd)"  # another source tree may be named
cd "$src"

# folder -> the project folders its files may include
declare -A allowed=(
  [platform]="platform"
  [config]="platform config"
  [actions]="platform config actions"
  [view]="platform view"
  [launcher]="platform config actions view launcher"
  [authoring]="platform config actions view launcher authoring"
)
posix_headers='<(unistd|fcntl|spawn|poll|elf|iconv|dirent|pthread|signal|langinfo)\.h>|<sys/'
windows_headers='<(windows|winbase|winuser|wingdi|winreg|commctrl|objbase|wincodec|io|shellapi)\.h>'
failures=0
fail() { echo "$1"; failures=$((failures + 1)); }

for folder in "${!allowed[@]}"; do
  while IFS= read -r file; do
    while IFS= read -r line; do
      target=${line#*\"}; target=${target%%/*}
      case " ${allowed[$folder]} " in *" $target "*) ;; *) fail "$file: $line (a $folder file may not include $target/)";; esac
    done < <(grep -E '^#include "' "$file" || true)
    if grep -qE '^#include <(FL|X11)/' "$file"; then fail "$file: includes a window toolkit or X11 header"; fi
    case "$file" in
      *_posix.cpp|*_posix.h) ;;
      *_win.cpp|*_win.h) if grep -qE "^#include <(unistd|spawn|poll|elf|iconv|dirent|pthread|signal|langinfo)\.h>" "$file"; then
          fail "$file: POSIX header in a *_win file"; fi ;;
      *) if grep -qE "^#include $posix_headers" "$file"; then fail "$file: POSIX header outside a *_posix file"; fi ;;
    esac
    case "$file" in
      *_win.cpp|*_win.h) ;;
      *) if grep -qE "^#include $windows_headers" "$file"; then fail "$file: Windows header outside a *_win file"; fi ;;
    esac
  done < <(find "$folder" -name '*.h' -o -name '*.cpp')
done

# A project include's folder: ui/<face> for the faces, else its first part.
include_folder() {
  local target=${1#*\"}
  case "$target" in ui/*) target=${target#ui/}; echo "ui/${target%%/*}";; *) echo "${target%%/*}";; esac
}

# Folders outside the core: the files they hold (a find expression), what they may include.
check_outside_core() {
  local name=$1 may=$2; shift 2
  while IFS= read -r file; do
    while IFS= read -r line; do
      target=$(include_folder "$line")
      case " $may " in *" $target "*) ;; *) fail "$file: $line (a $name file may not include $target/)";; esac
    done < <(grep -E '^#include "' "$file" || true)
  done < <(find "$@" \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null)
}
core="platform config actions view launcher"
check_outside_core ui/fltk "$core ui/fltk" ui/fltk
check_outside_core ui/win32 "$core ui/win32" ui/win32
# The authoring tool's commands start without a window toolkit (the preview is a program of its own).
check_outside_core "authoring tool" "$core authoring app" app/disc app/autorun_disc.cpp
while IFS= read -r file; do
  fail "$file: includes a window toolkit or X11 header"
done < <(grep -lE '^#include <(FL|X11)/' -r ui/win32 app/disc app/autorun_disc.cpp || true)
while IFS= read -r file; do
  fail "$file: the authoring tool's commands include a face"
done < <(grep -lE '^#include "app/wired_launcher' -r app/disc app/autorun_disc.cpp || true)

# Outside the core: the FLTK face and the tools stay free of Windows headers.
while IFS= read -r file; do
  fail "$file: Windows header outside ui/win32 and the Windows entry point"
done < <(grep -lE "^#include $windows_headers" -r ui app | grep -vE '^ui/win32/|_win\.cpp$' || true)

# The unit tests' folders mirror the sources' (their shared fakes and helpers: unit/support).
unit="$src/../tests/unit"
if [ -d "$unit" ]; then
  while IFS= read -r file; do
    folder=$(dirname "${file#"$unit"/}")
    case "$folder" in
      support|support/*) ;;
      .) fail "tests/unit/${file#"$unit"/}: a unit test sits in the folder of the code it tests" ;;
      *) [ -d "$src/$folder" ] || fail "tests/unit/${file#"$unit"/}: src/$folder does not exist" ;;
    esac
  done < <(find "$unit" -type f \( -name '*.cpp' -o -name '*.h' \))
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures layering violation(s)"
  exit 1
fi
echo "layers: every file keeps to its folder's dependencies"
