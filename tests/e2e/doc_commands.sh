#!/usr/bin/env bash
# The commands that README.md and doc/authoring.md give to copy, run as written: the README's
# quick start (its last line opens the menu: closed here with a click on its Exit button), and
# the authoring guide's "Making a medium" and its signing recipe, in a folder of their own that
# holds `build` (this build) and `build-windows/autorun.exe`. What the quick start leaves behind
# must be ignored by git, so that it does not land untracked in a clone.
# Usage: doc_commands.sh BUILD_DIR
set -uo pipefail
source "$(dirname "$0")/lib/launcher.bash"
e2e_on_own_display "$0" "$@"
e2e_setup "$1"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

# doc_block FILE TEXT: the fenced sh block of FILE that holds TEXT, without the fence's indent.
doc_block() {
  awk -v want="$2" '
    /^ *```sh *$/ { indent = index($0, "`") - 1; block = ""; on = 1; next }
    on && /^ *``` *$/ { on = 0; if (index(block, want)) { printf "%s", block; found = 1; exit } next }
    on { block = block substr($0, indent + 1) "\n" }
    END { if (!found) exit 1 }' "$1"
}

# The smallest Windows program osslsigncode signs (a PE32 header, one section of one "ret"),
# standing in for the Windows launcher when `make windows` has not built it.
windows_program() {
  perl -e 'my $pe = "MZ" . ("\0" x 58) . pack("V", 0x40) . "PE\0\0"
             . pack("v2 V3 v2 v2 V9 v6 V4 v2 V6", 0x14C, 1, 0, 0, 0, 224, 0x102, 0x10B, 0,
                    0x200, 0, 0, 0x1000, 0x1000, 0x1000, 0x400000, 0x1000, 0x200, 6, 1, 0, 0, 6, 1,
                    0, 0x2000, 0x200, 0, 2, 0, 0x100000, 0x1000, 0x100000, 0x1000, 0, 16)
             . ("\0" x 128) . ".text\0\0\0" . pack("V8", 0x200, 0x1000, 0x200, 0x200, 0, 0, 0, 0x60000020);
           $pe .= "\0" x (0x200 - length $pe); $pe .= "\xC3"; $pe .= "\0" x (0x400 - length $pe);
           print $pe'
}

logs="$E2E_WORK/logs"
work="$E2E_WORK/work"
mkdir -p "$logs" "$work/build-windows"
ln -s "$E2E_BUILD" "$work/build"
if [ -f "$source_dir/build-windows/autorun.exe" ]; then
  cp "$source_dir/build-windows/autorun.exe" "$work/build-windows/"
else
  windows_program > "$work/build-windows/autorun.exe"
fi

quick_start=$(doc_block "$source_dir/README.md" "build/autorun-disc init my-medium") ||
  fail "README.md has no quick start block"
making=$(doc_block "$source_dir/doc/authoring.md" "build/autorun-disc init my-project") ||
  fail "doc/authoring.md has no block making a medium"
signing=$(doc_block "$source_dir/doc/authoring.md" "osslsigncode verify") ||
  fail "doc/authoring.md has no signing recipe"

# The window of the medium's launcher, once it runs in my-out (the preview before it draws the
# same window in a process of its own).
menu_window() {
  local process
  for process in /proc/[0-9]*; do
    [ "$(cat "$process/comm" 2>/dev/null)" = autorun-launche ] &&
      [ "$(readlink "$process/cwd" 2>/dev/null)" = "$work/my-out" ] &&
      xdotool search --onlyvisible --class TInstallWindows 2>/dev/null | head -n 1 | grep . && return 0
  done
  return 1
}

# The quick start ends by opening the menu and waiting for it: closed as a user closes it, by a
# click on init's Exit button (Button4Left 20, Button4Top 268), again until the menu has ended.
(cd "$work" && exec sh -e -c "$quick_start") > "$logs/quick-start" 2>&1 &
quick_start_pid=$!
shown=""
while kill -0 "$quick_start_pid" 2>/dev/null; do
  if window=$(menu_window); then
    shown=yes
    click "$window" 40 280
  fi
  sleep 0.5
done
wait "$quick_start_pid" || { cat "$logs/quick-start" >&2; fail "the quick start failed"; }
[ -n "$shown" ] || { cat "$logs/quick-start" >&2; fail "the quick start opened no menu"; }
grep -q "^Button3Text=Release notes"$'\r'"$" "$work"/my-medium/jar/com/zelmont/integration/tools/launcher/launcher_linux.properties ||
  fail "the sed line did not rename the third button, keeping the line's CR LF"
grep -q "^check: 0 errors" "$logs/quick-start" || { cat "$logs/quick-start" >&2; fail "check found errors"; }

if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  for name in $(cd "$work" && ls -A); do
    case "$name" in build | build-windows) continue ;; esac
    path=$name
    [ -d "$work/$name" ] && path="$name/"
    git -C "$source_dir" check-ignore -q --no-index -- "$path" ||
      fail "the quick start leaves $path in a clone, not ignored by git"
  done
fi

for step in making signing; do
  (cd "$work" && exec sh -e -c "${!step}") > "$logs/$step" 2>&1 ||
    { cat "$logs/$step" >&2; fail "doc/authoring.md's $step commands failed"; }
done
echo "PASS: README's quick start and doc/authoring.md's medium and signing commands run as written"
