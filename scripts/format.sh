#!/usr/bin/env bash
# Formats the project's own C++ sources with clang-format and the style in .clang-format
# (third_party/ keeps its authors' style). With --check it changes nothing and fails, naming
# each file, where a source is not formatted.
set -euo pipefail
cd "$(dirname "$0")/.."
check=false
[ "${1:-}" = "--check" ] && check=true
formatter=$(command -v clang-format-14 || command -v clang-format || true)
[ -n "$formatter" ] || { echo "format.sh: clang-format is not installed (scripts/install-deps.sh installs it)" >&2; exit 1; }
list() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -- 'src/*.cpp' 'src/*.c' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' 'tools/*.cpp' 'tools/*.h'
  else
    find src tests bench tools -type f \( -name '*.cpp' -o -name '*.c' -o -name '*.h' \) 2>/dev/null
  fi
}
if $check; then
  # One formatter per file, so that each judgement names its file; a name is printed whole. A
  # file the formatter cannot judge (a broken .clang-format, a crash) is named with its error.
  # shellcheck disable=SC2016  # the quoted script is the inner shell's own
  findings=$(list | xargs -d '\n' -P "$(nproc)" -I{} sh -c '
    errors=$("$0" --style=file --dry-run -Werror "$1" 2>&1 >/dev/null) && exit 0
    case $errors in
      *clang-format-violations*) echo "$1: not formatted (scripts/format.sh formats it)" ;;
      *) echo "$1: the formatter failed: $(echo "$errors" | head -1)" ;;
    esac' "$formatter" {} | sort)
  if [ -n "$findings" ]; then
    echo "$findings"
    exit 1
  fi
else
  list | xargs -d '\n' -P "$(nproc)" -n 40 "$formatter" --style=file -i
fi
