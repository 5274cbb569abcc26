#!/usr/bin/env bash
# Programs stopped by a signal while they work. autorun-disc pack, medium and medium --iso,
# stopped by Ctrl-C (SIGINT to the whole process group, as a terminal sends it) or by SIGTERM
# or SIGHUP to the tool alone, end by that signal and leave no partial archive, folder or
# image (an earlier archive stays). autorun.sh stopped while its
# dialog says why the menu cannot start closes the dialog. The scripts run under dash.
# Usage: stopped_commands.sh BUILD_DIR
set -uo pipefail
# Each background job in a process group of its own and with SIGINT as the program has it
# (without job control a shell starts background jobs with SIGINT ignored).
set -m
build=$1
tool=$build/autorun-disc
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

# A project whose writing takes seconds (large sparse files in jar/ and disc/), and a small one.
"$tool" init "$work/small" --title "Stopped" >/dev/null 2>&1 || fail "init"
cp -R "$work/small" "$work/large"
truncate -s 768M "$work/large/jar/big.bin" "$work/large/disc/big.bin"
# For the image: only disc/ is large (its 768 MB file is copied, then read whole into the image).
cp -R "$work/small" "$work/iso"
truncate -s 768M "$work/iso/disc/big.bin"

mkdir "$work/bin"

# wait_for GLOB: waits (up to 60 s) until a file matching GLOB exists.
wait_for() {
  for _ in $(seq 1 600); do
    # shellcheck disable=SC2086  # the glob is meant to expand
    if ls -d $1 >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  return 1
}

# listing FOLDER: the names in FOLDER, one a line.
listing() { find "$1" -mindepth 1 -maxdepth 1 -printf '%f\n' | sort; }

# stopped NAME SIGNAL TO WHEN COMMAND...: runs the tool in a process group of its own in a new
# folder $area, sends SIGNAL to the tool (TO=tool) or its group (TO=group) once WHEN (a glob,
# under $area) exists, and expects the tool to end by that signal leaving $area as it found it.
stopped() {
  local name=$1 signal=$2 to=$3 when=$4 pid status number
  shift 4
  area="$work/area-$name"
  mkdir -p "$area"
  [ "$name" = pack-earlier ] && cp "$work/earlier.jar" "$area/out.jar"
  local before
  before=$(listing "$area")
  "$tool" "$@" >/dev/null 2>"$work/$name.err" &
  pid=$!
  wait_for "$area/$when" || fail "$name: $when never appeared"
  if [ "$to" = group ]; then kill "-$signal" -- "-$pid"; else kill "-$signal" "$pid"; fi
  wait "$pid"
  status=$?
  number=$(kill -l "$signal")
  [ "$status" = $((128 + number)) ] || fail "$name: ended with $status, not by SIG$signal: $(cat "$work/$name.err")"
  [ "$(listing "$area")" = "$before" ] || fail "$name: left $(listing "$area" | tr '\n' ' ')"
  echo "ok: $name (SIG$signal to the $to)"
}

"$tool" pack "$work/small/jar" "$work/earlier.jar" >/dev/null 2>&1 || fail "pack"
stopped pack-earlier INT group '.out.jar.partial-*' pack "$work/large/jar" "$work/area-pack-earlier/out.jar"
cmp -s "$work/earlier.jar" "$work/area-pack-earlier/out.jar" || fail "pack: the earlier archive changed"
stopped pack TERM tool '.out.jar.partial-*' pack "$work/large/jar" "$work/area-pack/out.jar"
stopped medium-copying INT group '.medium.partial-*/setup' medium "$work/large" "$work/area-medium-copying/medium"
stopped medium-packing HUP tool '.medium.partial-*/.install.jar.partial-*' \
  medium "$work/large" "$work/area-medium-packing/medium"
stopped iso-term TERM tool '.medium.iso.partial-*/image.iso' \
  medium "$work/iso" "$work/area-iso-term/medium" --iso "$work/area-iso-term/medium.iso"
stopped iso-ctrl-c INT group '.medium.iso.partial-*/image.iso' \
  medium "$work/iso" "$work/area-iso-ctrl-c/medium" --iso "$work/area-iso-ctrl-c/medium.iso"

# autorun.sh with its launcher missing says so through a dialog (a stand-in zenity that stays
# open); stopping the script closes it.
"$tool" medium "$work/small" "$work/medium" >/dev/null 2>&1 || fail "medium"
rm "$work/medium/bin/linux-x86_64/autorun-launcher"
cat > "$work/bin/zenity" <<'SCRIPT'
#!/bin/sh
echo $$ > "$ZENITY_PID"
exec sleep 60
SCRIPT
chmod +x "$work/bin/zenity"
for signal in TERM INT HUP; do
  rm -f "$work/zenity.pid"
  (cd "$work/medium" && exec env PATH="$work/bin:$PATH" DISPLAY=:0 ZENITY_PID="$work/zenity.pid" dash autorun.sh) \
    2>/dev/null &
  pid=$!
  wait_for "$work/zenity.pid" || fail "autorun.sh showed no dialog"
  box=$(cat "$work/zenity.pid")
  kill "-$signal" "$pid"
  wait "$pid"
  status=$?
  [ "$status" = $((128 + $(kill -l "$signal"))) ] || fail "autorun.sh stopped by SIG$signal ended with $status"
  for _ in $(seq 1 50); do kill -0 "$box" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$box" 2>/dev/null && fail "the dialog stays on the screen after SIG$signal stopped autorun.sh"
  echo "ok: autorun.sh stopped by SIG$signal closes its dialog"
done
echo "PASS"
