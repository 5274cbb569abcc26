#!/usr/bin/env bash
# The layer check on a copy of the sources with one violation planted at a time: each must
# make it fail and be named in its report.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$here/../../src" "$work/src"
mkdir -p "$work/tests" && cp -r "$here/../unit" "$work/tests/unit"
"$here/check_layers.sh" "$work/src" >/dev/null

# file to plant (below src/) | line | what the report must say
cases=(
  'app/disc/planted.cpp|#include <FL/Fl.H>|includes a window toolkit'
  'app/disc/planted.cpp|#include "ui/fltk/main_window.h"|may not include ui/fltk/'
  'app/disc/planted.h|#include "app/wired_launcher.h"|include a face'
  'authoring/planted.cpp|#include "ui/fltk/check_list.h"|may not include ui/'
  'ui/fltk/planted.cpp|#include "ui/win32/gdi.h"|may not include ui/win32/'
  'ui/win32/planted.cpp|#include "ui/fltk/check_list.h"|may not include ui/fltk/'
  'ui/win32/planted.cpp|#include <X11/Xlib.h>|includes a window toolkit'
  'ui/fltk/planted.cpp|#include "app/wired_launcher.h"|may not include app/'
  'ui/fltk/planted.cpp|#include "authoring/zip_writer.h"|may not include authoring/'
  'ui/fltk/planted.cpp|#include "actions/component_page.h"|may not include actions/'
  'ui/win32/planted.h|#include "actions/launcher_host.h"|may not include actions/'
  'launcher/planted.cpp|#include "ui/fltk/check_list.h"|may not include ui/'
  '../tests/unit/planted_test.cpp||sits in the folder of the code'
  '../tests/unit/platform/nowhere/planted_test.cpp||src/platform/nowhere does not exist'
)
failures=0
for entry in "${cases[@]}"; do
  IFS='|' read -r file line expected <<<"$entry"
  planted="$work/src/$file"
  mkdir -p "$(dirname "$planted")"
  echo "$line" >"$planted"
  if report=$("$here/check_layers.sh" "$work/src" 2>&1); then
    echo "not rejected: $line in $file"; failures=$((failures + 1))
  elif ! grep -qF "$expected" <<<"$report"; then
    echo "rejected without \"$expected\": $line in $file"; echo "$report"; failures=$((failures + 1))
  fi
  rm "$planted"
  rmdir --ignore-fail-on-non-empty "$(dirname "$planted")"
done
[ "$failures" -eq 0 ] && echo "layers: every planted violation is rejected"
[ "$failures" -eq 0 ]
