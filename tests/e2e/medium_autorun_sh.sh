#!/usr/bin/env bash
# autorun.sh on the demo medium written by autorun-disc medium, run as desktops run it: the
# menu comes up from the tree as written (the launcher started directly) and from a copy
# without any execute bits (started through the dynamic loader); the script passes
# shellcheck; and where the launcher cannot start, the script says why, on standard error and
# through a dialog program where a display exists, and ends with status 1.
# Usage: medium_autorun_sh.sh BUILD_DIR
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/launcher.bash"
source "$here/lib/medium.bash"
e2e_on_own_display "$0" "$@"
e2e_setup "$1"
trap 'medium_cleanup; e2e_cleanup' EXIT

medium="$E2E_WORK/medium"
make_demo_medium "$medium"
shellcheck "$medium/autorun.sh" || fail "shellcheck finds faults in autorun.sh"

# The script goes to its own folder however it is named and called: a name ending in a newline
# beside the same name without it, a relative path that CDPATH could send elsewhere. Stand-in
# launchers say where they started.
twins="$E2E_WORK/twins"
nl='
'
for folder in "$twins/medium$nl" "$twins/medium" "$twins/elsewhere/medium"; do
  mkdir -p "$folder"
  cp -R "$medium/." "$folder/"
  printf '#!/bin/sh\nprintf "%%s|" "$PWD" >> "%s"\n' "$E2E_WORK/started-in" > "$folder/bin/linux-x86_64/autorun-launcher"
done
rm -f "$E2E_WORK/started-in"
DISPLAY=:0 dash "$twins/medium$nl/autorun.sh" || fail "autorun.sh in a folder whose name ends in a newline"
(cd "$twins" && CDPATH="$twins/elsewhere" DISPLAY=:0 dash medium/autorun.sh) >/dev/null || fail "autorun.sh with CDPATH"
[ "$(cat "$E2E_WORK/started-in")" = "$twins/medium$nl|$twins/medium|" ] ||
  fail "autorun.sh started the launchers in: $(cat "$E2E_WORK/started-in")"

# As written: execute bits kept, the launcher starts directly.
start_autorun "$medium"
wait_for_trace '"event":"window"'
[ "$(menu_program)" = "$medium/bin/linux-x86_64/autorun-launcher" ] || fail "not started directly: $(menu_program)"
menu_comes_up_and_exits

# No execute bits anywhere (an ISO 9660 image without Rock Ridge is mounted so): the loader.
bare="$E2E_WORK/bare"
cp -R "$medium" "$bare"
find "$bare" -type f -exec chmod a-x {} +
start_autorun "$bare"
wait_for_trace '"event":"window"'
case "$(menu_program)" in
  */ld-linux-x86-64.so.2) ;;
  *) fail "not started through the loader: $(menu_program)" ;;
esac
menu_comes_up_and_exits

# Refusals. Stand-ins early in PATH: uname and getconf that tell of another machine or an
# older glibc, and a zenity that records the dialog's text.
fakes="$E2E_WORK/fakes"
mkdir -p "$fakes"
cat > "$fakes/zenity" <<'SCRIPT'
#!/bin/sh
for word in "$@"; do case "$word" in --text=*) echo "${word#--text=}" >> "$ZENITY_LOG" ;; esac; done
SCRIPT
printf '#!/bin/sh\n[ "$1" = -m ] && { echo aarch64; exit 0; }\nexec /bin/uname "$@"\n' > "$fakes/uname-arm"
printf '#!/bin/sh\necho "glibc 2.31"\n' > "$fakes/getconf-old"
chmod +x "$fakes"/*
missing="$E2E_WORK/missing"
cp -R "$medium" "$missing"
rm "$missing/bin/linux-x86_64/autorun-launcher"

# fake_bin NAME [PROGRAM=FAKE...]: a folder for PATH with the zenity stand-in and the fakes named.
fake_bin() {
  local bin="$E2E_WORK/bin-$1" pair
  shift
  mkdir -p "$bin"
  ln -sf "$fakes/zenity" "$bin/zenity"
  for pair in "$@"; do ln -sf "$fakes/${pair#*=}" "$bin/${pair%%=*}"; done
}

# refused NAME MEDIUM DIALOG EXPECTED [env OPTIONS...]: with PATH starting at fake_bin NAME, the
# script ends with 1 and says EXPECTED on standard error; with DIALOG=yes it says the same
# through zenity, with DIALOG=no it shows no dialog.
refused() {
  local name=$1 dir=$2 dialog=$3 expected=$4 status
  shift 4
  [ -d "$E2E_WORK/bin-$name" ] || fake_bin "$name"
  rm -f "$E2E_WORK/zenity.log"
  (cd "$dir" && env "$@" PATH="$E2E_WORK/bin-$name:$PATH" ZENITY_LOG="$E2E_WORK/zenity.log" dash autorun.sh) \
    >/dev/null 2>"$E2E_WORK/refused.err"
  status=$?
  [ "$status" = 1 ] || fail "$name: status $status"
  [ "$(cat "$E2E_WORK/refused.err")" = "autorun.sh: $expected" ] || fail "$name: said $(cat "$E2E_WORK/refused.err")"
  if [ "$dialog" = yes ]; then
    [ "$(cat "$E2E_WORK/zenity.log" 2>/dev/null)" = "$expected" ] || fail "$name: dialog said $(cat "$E2E_WORK/zenity.log" 2>/dev/null)"
  else
    [ ! -e "$E2E_WORK/zenity.log" ] || fail "$name: a dialog without a display"
  fi
}
refused no-display "$medium" no \
  "The menu of this medium needs a graphical desktop (X11), and none was found (DISPLAY is not set)." \
  -u DISPLAY -u WAYLAND_DISPLAY
refused wayland-only "$medium" yes \
  "The menu of this medium needs X11, and this Wayland desktop runs without X11 support (Xwayland). Please start it from a desktop session with X11 support." \
  -u DISPLAY WAYLAND_DISPLAY=wayland-0
fake_bin arm uname=uname-arm
refused arm "$medium" yes "The menu of this medium runs on x86_64 computers; this computer is aarch64."
fake_bin old-glibc getconf=getconf-old
refused old-glibc "$medium" yes \
  "The menu of this medium needs the GNU C library (glibc) 2.35 or newer; this system has 2.31. Please update the system, or open the medium's folder and start its programs by hand."
refused launcher-missing "$missing" yes \
  "The menu program is missing from this medium (bin/linux-x86_64/autorun-launcher)."
echo "PASS"
