/*
 * Writes the shell script that starts the menu from a medium, put together from a fixed head, a
 * generated function and a fixed body. The function, need_glibc_for, is the only part that depends
 * on the launchers given: it maps a machine name to the glibc version its launcher asks for. The
 * body calls it after working out the machine, so it must stand earlier in the script, as a shell
 * knows a function only once it has run past its definition. Everything else is settled when the
 * script runs, on the user's computer.
 */
#include "authoring/autorun_script.h"

#include "platform/error.h"

namespace autorun {

namespace {

// The text begins directly after the opening parenthesis, because #! is recognised only as the
// first two bytes of a file. A line break there would spoil it.
constexpr char kHead[] = R"SCRIPT(#!/bin/sh
# Starts the menu of this installation medium. Linux desktops offer to run this file when the
# medium is inserted; by hand: sh /path/to/the/medium/autorun.sh
# Written by autorun-disc.
)SCRIPT";

// The checks go from the folder through machine, launcher file, loader and glibc to the display,
// and refuse ends the script, so each step may rely on those before it. Programs run in the
// background under wait, because a shell holds a trap back until a foreground program ends,
// whereas wait is interrupted at once. Versions are compared as numbers: 2.35 satisfies a need of
// 2.4, since 35 is at least 4. The launcher is started directly, else through the system's loader,
// else from a private copy, which stop also removes. Status 127 is read as a missing library.
constexpr char kBody[] = R"SCRIPT(
title="Installation medium"

child=
copy=
status=0
remove_copy() {
  [ -n "$copy" ] && rm -rf "$copy"
  copy=
}
# shellcheck disable=SC2317  # run by the traps below
stop() {
  [ -n "$child" ] && kill "$child" 2>/dev/null
  remove_copy
  exit "$1"
}
trap 'stop 129' HUP
trap 'stop 130' INT
trap 'stop 143' TERM

# run PROGRAM ARGS...: runs the program until it ends; a signal to this script ends it too
# (the launcher, and a dialog that would otherwise stay on the screen).
run() {
  "$@" &
  child=$!
  wait "$child"
  status=$?
  child=
}

# tell TEXT: says why the menu does not start, on standard error and, on a desktop, in a window
# of the first dialog program found (one window only, however the user closes it).
tell() {
  printf 'autorun.sh: %s\n' "$1" >&2
  [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || return 0
  if command -v zenity >/dev/null 2>&1; then
    run zenity --error --no-markup --title="$title" --text="$1" >/dev/null 2>&1
  elif command -v kdialog >/dev/null 2>&1; then
    run kdialog --title "$title" --error "$1" >/dev/null 2>&1
  elif [ -n "${DISPLAY:-}" ] && command -v xmessage >/dev/null 2>&1; then
    run xmessage -center -title "$title" -buttons OK:0 "$1" >/dev/null 2>&1
  fi
}

refuse() {
  tell "$1"
  exit 1
}

# at_least HAVE NEED: true when version HAVE is NEED or newer (major and minor numbers).
at_least() {
  have_major=${1%%.*}
  have_minor=${1#"$have_major"}
  have_minor=${have_minor#.}
  have_minor=${have_minor%%.*}
  need_major=${2%%.*}
  need_minor=${2#"$need_major"}
  need_minor=${need_minor#.}
  need_minor=${need_minor%%.*}
  case "$have_major:${have_minor:-0}:$need_major:${need_minor:-0}" in
    *[!0-9:]* | :* | *::*) return 1 ;;
  esac
  [ "$have_major" -gt "$need_major" ] ||
    { [ "$have_major" -eq "$need_major" ] && [ "${have_minor:-0}" -ge "${need_minor:-0}" ]; }
}

# The medium's root is this script's folder, cut from $0 by hand: $(dirname "$0") would lose
# the newlines a folder's name may end in, and so start the launcher of another folder.
case $0 in
  */*) root=${0%/*} ;;
  *) root=. ;;
esac
case $root in
  '') root=/ ;;
  /*) ;;
  *) root=./$root ;; # a relative name is never looked up in CDPATH
esac
cd "$root" || refuse "The medium's folder cannot be opened."

machine=$(uname -m)
case "$machine" in
  x86_64 | amd64) arch=x86_64 loader=/lib64/ld-linux-x86-64.so.2 ;;
  aarch64 | arm64) arch=aarch64 loader=/lib/ld-linux-aarch64.so.1 ;;
  *) arch=$machine loader= ;;
esac
launcher=bin/linux-$arch/autorun-launcher

if [ ! -d "bin/linux-$arch" ]; then
  made_for=
  for folder in bin/linux-*; do
    [ -d "$folder" ] && made_for="$made_for${made_for:+, }${folder#bin/linux-}"
  done
  refuse "The menu of this medium runs on ${made_for:-other} computers; this computer is $machine."
fi
[ -f "$launcher" ] || refuse "The menu program is missing from this medium ($launcher)."
# A 32-bit system on a 64-bit processor reports the processor's machine, but has no loader for
# its programs.
if [ -n "$loader" ] && [ ! -e "$loader" ]; then
  refuse "The menu of this medium does not run on this computer: its system cannot run $arch programs (it has no $loader). Please open the medium's folder and start its programs by hand."
fi

need_glibc=$(need_glibc_for "$arch")
if [ -n "$need_glibc" ]; then
  have_glibc=$(getconf GNU_LIBC_VERSION 2>/dev/null)
  have_glibc=${have_glibc#glibc }
  if [ -z "$have_glibc" ]; then
    refuse "The menu of this medium needs a Linux system with the GNU C library (glibc) $need_glibc or newer; this system does not have it."
  fi
  at_least "$have_glibc" "$need_glibc" ||
    refuse "The menu of this medium needs the GNU C library (glibc) $need_glibc or newer; this system has $have_glibc. Please update the system, or open the medium's folder and start its programs by hand."
fi

if [ -z "${DISPLAY:-}" ]; then
  if [ -n "${WAYLAND_DISPLAY:-}" ]; then
    refuse "The menu of this medium needs X11, and this Wayland desktop runs without X11 support (Xwayland). Please start it from a desktop session with X11 support."
  fi
  refuse "The menu of this medium needs a graphical desktop (X11), and none was found (DISPLAY is not set)."
fi

# copy_launcher: a private copy of the launcher in a folder that allows running programs.
copy_launcher() {
  for folder in "${XDG_RUNTIME_DIR:-}" "${TMPDIR:-}" /tmp; do
    if [ -z "$folder" ] || [ ! -d "$folder" ] || [ ! -w "$folder" ]; then continue; fi
    # A new folder of an unforeseeable name: one another user made first cannot stop the menu.
    copy=$(umask 077 && mktemp -d "$folder/autorun-menu.XXXXXXXX" 2>/dev/null) || {
      copy=
      continue
    }
    if cp "$launcher" "$copy/autorun-launcher" && chmod 700 "$copy/autorun-launcher" &&
      [ -x "$copy/autorun-launcher" ]; then
      # The screen readers' plugin goes along when there is one; the menu runs without it.
      if [ -f "bin/linux-$arch/libautorun-atspi.so" ]; then
        cp "bin/linux-$arch/libautorun-atspi.so" "$copy/libautorun-atspi.so" 2>/dev/null ||
          rm -f "$copy/libautorun-atspi.so"
      fi
      return 0
    fi
    remove_copy
  done
  return 1
}

if [ -x "$launcher" ]; then
  run "./$launcher"
elif [ -n "$loader" ] && [ -x "$loader" ] && "$loader" --verify "./$launcher" >/dev/null 2>&1; then
  run "$loader" "./$launcher"
elif copy_launcher; then
  run "$copy/autorun-launcher"
  remove_copy
else
  refuse "The menu program cannot be started from this medium, and no folder was found to copy it to."
fi

if [ "$status" -eq 127 ]; then
  refuse "The menu of this medium could not start: a library it needs is missing from this system (libX11, libXft, libfontconfig, libXinerama, libXcursor, libXfixes, libXext or libXrender)."
fi
exit "$status"
)SCRIPT";

}  // namespace

// A machine without an entry makes the function print nothing, and so does an empty version; in
// both cases the body skips its glibc check. If two launchers name the same machine, the first one
// counts, as a shell's case takes the first match.
std::string AutorunScript(const std::vector<LauncherBinary>& launchers) {
    std::string needs =
        "\n# need_glibc_for MACHINE: the glibc version its launcher needs, or nothing.\nneed_glibc_for() {\n"
        "  case $1 in\n";
    // The allowed characters include no quote, dollar sign, bracket or blank, so neither text can
    // end its place in the script early. An empty version passes the test. One bad entry throws
    // before any script is returned.
    for (const LauncherBinary& launcher : launchers) {
        // Both go into the script's code: only the plain words a launcher's header and its
        // version needs hold.
        if (launcher.glibcVersion.find_first_not_of("0123456789.") != std::string::npos ||
            launcher.machine.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") != std::string::npos) {
            throw Error("the launcher for " + launcher.machine + " asks for a glibc version that is no version number");
        }
        // Machine x86_64 with version 2.35 gives the line x86_64) echo "2.35" ;; and the body
        // reads what is echoed through $(need_glibc_for "$arch"). The machine must therefore be
        // spelled as the body sets arch, for example aarch64 and not arm64.
        needs += "    " + launcher.machine + ") echo \"" + launcher.glibcVersion + "\" ;;\n";
    }
    // Closes the case and the function opened in the first lines of needs. With no launchers the
    // case is empty, which a shell accepts.
    return std::string(kHead) + needs + "  esac\n}\n" + kBody;
}

}  // namespace autorun
