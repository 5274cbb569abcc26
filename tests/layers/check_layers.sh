#!/usr/bin/env bash
# The folders' dependency rule, checked on the sources: each core folder includes only the
# folders below it, no core file includes a window toolkit or X11, only files named *_posix
# include POSIX system headers and only files named *_win include Windows headers (the C
# runtime's <fcntl.h> and <sys/...> count as the system's in both); outside the core, Windows
# headers belong to ui/win32 and the Windows entry point. Each face uses the core (but not
# actions/: it knows the seams in launcher/ and view/) and itself only, the FLTK face also the
# C interface of the plugins it loads (plugins/); the authoring tool's commands use no face and
# no toolkit. Prints each violation; fails on any.
#
# One grep reads every include line of the tree and one awk judges them all, so the check takes
# a fraction of a second however many files there are.
set -euo pipefail
src="$(cd "${1:-$(dirname "$0")/../../src}" && pwd)"  # another source tree may be named
cd "$src"
unit="$src/../tests/unit"

# The unit tests' files ("unit-test PATH") and the source folders ("folder PATH") go to the judge
# first, then every include line as "PATH:LINE".
{
  if [ -d "$unit" ]; then
    find "$unit" -type f \( -name '*.cpp' -o -name '*.h' \) -printf 'unit-test %P\n'
  fi
  find . -type d -printf 'folder %P\n'
  grep -rHE '^#include' --include='*.h' --include='*.cpp' . | sed 's|^\./||' || true
} | awk '
BEGIN {
  allowed["platform"] = " platform "
  allowed["config"] = " platform config "
  allowed["actions"] = " platform config view actions "
  allowed["view"] = " platform view "
  allowed["launcher"] = " platform config actions view launcher "
  allowed["authoring"] = " platform config actions view launcher authoring "
  core = "platform config actions view launcher"
  # A face knows the core through its seams (launcher/, view/) and never the actions behind them.
  face_core = "platform config view launcher"
  outside["ui/fltk"] = " " face_core " ui/fltk plugins "
  outside["ui/win32"] = " " face_core " ui/win32 "
  outside["authoring tool"] = " " core " authoring app "
  posix_headers = "^#include <((unistd|fcntl|spawn|poll|elf|iconv|dirent|pthread|signal|langinfo)\\.h>|sys/)"
  posix_in_win = "^#include <(unistd|spawn|poll|elf|iconv|dirent|pthread|signal|langinfo)\\.h>"
  windows_headers = "^#include <(windows|winbase|winuser|wingdi|winreg|commctrl|objbase|wincodec|io|shellapi)\\.h>"
  toolkit_headers = "^#include <(FL|X11)/"
  failures = 0
}
function fail(message) { print message; failures++ }
# Once per file and kind of fault, as a report by file names it.
function fail_once(file, message) {
  if (!((file, message) in reported)) { reported[file, message] = 1; fail(file ": " message) }
}
function first_part(path) { sub(/\/.*/, "", path); return path }
function quoted_target(line) { sub(/^[^"]*"/, "", line); return line }
# A project include'"'"'s folder: ui/<face> for the faces, else its first part.
function include_folder(line,    target) {
  target = quoted_target(line)
  if (target ~ /^ui\//) { sub(/^ui\//, "", target); return "ui/" first_part(target) }
  return first_part(target)
}
function outside_core_group(file) {
  if (file ~ /^ui\/fltk\//) return "ui/fltk"
  if (file ~ /^ui\/win32\//) return "ui/win32"
  if (file ~ /^app\/disc\// || file == "app/autorun_disc.cpp") return "authoring tool"
  return ""
}
function check_core(file, folder, line,    target) {
  if (line ~ /^#include "/) {
    target = first_part(quoted_target(line))
    if (index(allowed[folder], " " target " ") == 0)
      fail(file ": " line " (a " folder " file may not include " target "/)")
  }
  if (line ~ toolkit_headers) fail_once(file, "includes a window toolkit or X11 header")
  if (file ~ /_posix\.(cpp|h)$/) {
  } else if (file ~ /_win\.(cpp|h)$/) {
    if (line ~ posix_in_win) fail_once(file, "POSIX header in a *_win file")
  } else if (line ~ posix_headers) {
    fail_once(file, "POSIX header outside a *_posix file")
  }
  if (file !~ /_win\.(cpp|h)$/ && line ~ windows_headers)
    fail_once(file, "Windows header outside a *_win file")
}
function check_outside_core(file, line,    group, target) {
  group = outside_core_group(file)
  if (group != "" && line ~ /^#include "/) {
    target = include_folder(line)
    if (index(outside[group], " " target " ") == 0)
      fail(file ": " line " (a " group " file may not include " target "/)")
  }
  if ((group == "ui/win32" || group == "authoring tool") && line ~ toolkit_headers)
    fail_once(file, "includes a window toolkit or X11 header")
  if (group == "authoring tool" && line ~ /^#include "app\/wired_launcher/)
    fail_once(file, "the authoring tool'"'"'s commands include a face")
  # Outside the core: the FLTK face and the tools stay free of Windows headers.
  if (file ~ /^(ui|app)\// && file !~ /^ui\/win32\// && file !~ /_win\.cpp$/ && line ~ windows_headers)
    fail_once(file, "Windows header outside ui/win32 and the Windows entry point")
}
$1 == "folder" { source_folder[substr($0, 8)] = 1; next }
$1 == "unit-test" { unit_tests[++unit_count] = substr($0, 11); next }
{
  colon = index($0, ":")
  file = substr($0, 1, colon - 1)
  line = substr($0, colon + 1)
  folder = first_part(file)
  if (folder in allowed) check_core(file, folder, line)
  else check_outside_core(file, line)
}
# The unit tests'"'"' folders mirror the sources'"'"' (their shared fakes and helpers: unit/support).
END {
  for (i = 1; i <= unit_count; i++) {
    test = unit_tests[i]
    folder = test; if (!sub(/\/[^\/]*$/, "", folder)) folder = "."
    if (folder == "support" || folder ~ /^support\//) continue
    if (folder == ".") fail("tests/unit/" test ": a unit test sits in the folder of the code it tests")
    else if (!(folder in source_folder)) fail("tests/unit/" test ": src/" folder " does not exist")
  }
  if (failures > 0) { print failures " layering violation(s)"; exit 1 }
  print "layers: every file keeps to its folder'"'"'s dependencies"
}'
