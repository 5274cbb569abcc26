#!/usr/bin/env bash
# A medium in a folder whose name the user's code page cannot spell (Cyrillic and Japanese under
# an English locale, code page 1252): the launcher enters it through a private link with an
# ASCII name, shows its window without an error, and a $PWD action starts and gets its argument
# through that link. The link is gone once the launcher has ended, through its menu or by a
# signal, in $XDG_RUNTIME_DIR as in /tmp; one killed outright is cleared by the next start, which
# leaves alone the folders of a running launcher and what it did not make.
# Usage: launcher_any_folder.sh BUILD_DIR
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/launcher.bash"
e2e_on_own_display "$0" "$@"
e2e_setup "$1"

received="$E2E_WORK/received.txt"
runtime="$E2E_WORK/runtime"
mkdir -m 700 "$runtime"

# make_folder_disc DISC: the default language's entry only, a script that records its argument.
make_folder_disc() {
  local disc=$1
  {
    cat <<'PROPERTIES'
[ENT]
LauncherTitle=Folder
ImageSizeWidth=620
ImageSizeHeight=440
MainImage=main.jpg
SecondImage=second.jpg
ActionTotal=0
Button1Text=Run
Button1Action=$PWD\run.sh $PWD\data.txt
Button1DiskVerifyFile=$PWD\data.txt
Button2Text=Exit
Button2Action=$EXIT$
PROPERTIES
    for i in 1 2 3 4 5 6 7 8 9 10 11; do
      printf 'Button%sLeft=18\nButton%sTop=%s\nButton%sColor=blue\n' "$i" "$i" $((120 + 30 * i)) "$i"
    done
  } | make_disc "$disc" ""
  printf '#!/bin/sh\ncat "$1" > "%s"\nprintf "\\n%%s" "$1" >> "%s"\n' "$received" "$received" > "$disc/run.sh"
  chmod +x "$disc/run.sh"
  echo "medium data" > "$disc/data.txt"
}

# run_in_folder FOLDER BASE [env...]: the window, the action through the link under BASE, exit.
run_in_folder() {
  local folder=$1 base=$2
  shift 2
  local disc="$E2E_WORK/$folder"
  make_folder_disc "$disc"
  rm -f "$received"
  start_launcher "$disc" LANG=en_US.UTF-8 LC_ALL= LC_MESSAGES= AUTORUN_CODEPAGE= "$@"
  wait_for_trace '"event":"window"'
  grep -q '"event":"error"' "$E2E_WORK/trace.jsonl" && fail "$folder: an error box"
  local window
  window=$(visible_window TInstallWindows)
  click "$window" 40 160
  wait_for_trace '"event":"launch-end"'
  expect_trace '"outcome":"started"'
  [ "$(head -n 1 "$received" 2>/dev/null)" = "medium data" ] || fail "$folder: the script read '$(cat "$received" 2>/dev/null)'"
  local argument
  argument=$(tail -n 1 "$received")
  case "$argument" in
    "$base"/autorun-*/medium/data.txt) ;;
    *) fail "$folder: the script got '$argument', not a path through a link in $base" ;;
  esac
  LINK_FOLDER=${argument%/medium/data.txt}
  [ -L "$LINK_FOLDER/medium" ] || fail "$folder: no link while the launcher runs"
  click "$window" 40 190
  wait_for_exit
  [ -e "$LINK_FOLDER" ] && fail "$folder: $LINK_FOLDER is left behind"
  return 0
}

run_in_folder "ДИСК" "$runtime" XDG_RUNTIME_DIR="$runtime"
run_in_folder "ディスク" "$runtime" XDG_RUNTIME_DIR="$runtime"
# A runtime folder that others may enter is not used: a private folder in /tmp instead.
chmod 755 "$runtime"
run_in_folder "ДИСК" /tmp XDG_RUNTIME_DIR="$runtime"
chmod 700 "$runtime"
run_in_folder "ДИСК" /tmp XDG_RUNTIME_DIR=

# Ended by a signal: the link goes too.
start_launcher "$E2E_WORK/ДИСК" LANG=en_US.UTF-8 LC_ALL= LC_MESSAGES= AUTORUN_CODEPAGE= XDG_RUNTIME_DIR="$runtime"
wait_for_trace '"event":"window"'
[ -n "$(ls -A "$runtime")" ] || fail "no link in $runtime"
kill -TERM "$LAUNCHER_PID"
wait_for_exit
[ -z "$(ls -A "$runtime")" ] || fail "SIGTERM left $(ls -A "$runtime") in $runtime"

# A folder the code page can spell is read under its own name: no link.
mkdir -p "$E2E_WORK/Plain Disc"
make_folder_disc "$E2E_WORK/Plain Disc"
start_launcher "$E2E_WORK/Plain Disc" LANG=en_US.UTF-8 LC_ALL= LC_MESSAGES= AUTORUN_CODEPAGE= XDG_RUNTIME_DIR="$runtime"
wait_for_trace '"event":"window"'
[ -z "$(ls -A "$runtime")" ] || fail "a link for a folder the code page can spell"
kill -TERM "$LAUNCHER_PID"
wait_for_exit

# Killed outright, no handler runs: the folder and its link stay behind.
start_launcher "$E2E_WORK/ДИСК" LANG=en_US.UTF-8 LC_ALL= LC_MESSAGES= AUTORUN_CODEPAGE= XDG_RUNTIME_DIR="$runtime"
wait_for_trace '"event":"window"'
killed=$(ls -A "$runtime")
kill -KILL "$LAUNCHER_PID"
wait_for_exit
[ -L "$runtime/$killed/medium" ] || fail "the killed launcher left no link to clear ($killed)"
# Beside it: a folder held by a running process (as a running launcher holds its own), one with
# more than the link, one of another name, and one as an earlier launcher names its own (it
# holds no lock, and may be running).
held="$runtime/autorun-held-live01"
kept=("$held" "$runtime/autorun-held-more01" "$runtime/autorun-other-name" "$runtime/autorun-old001")
mkdir -m 700 "${kept[@]}"
for folder in "${kept[@]}"; do ln -s "$E2E_WORK/ДИСК" "$folder/medium"; done
touch "$runtime/autorun-held-more01/notes.txt"
# The holder is one process (the shell becomes sleep, keeping the locked descriptor), so that
# ending it lets go of the lock and of the test's output.
(exec 9<"$held" && flock 9 && exec sleep 600) >/dev/null 2>&1 &
holder=$!
for _ in $(seq 1 100); do flock -n "$held" true || break; sleep 0.05; done
# The next start clears the killed one's folder, whatever its own folder is.
start_launcher "$E2E_WORK/Plain Disc" LANG=en_US.UTF-8 LC_ALL= LC_MESSAGES= AUTORUN_CODEPAGE= XDG_RUNTIME_DIR="$runtime"
wait_for_trace '"event":"window"'
kill -TERM "$LAUNCHER_PID"
wait_for_exit
kill "$holder"
wait "$holder" 2>/dev/null
[ -e "$runtime/$killed" ] && fail "the killed launcher's folder is still there"
for folder in "${kept[@]}"; do
  [ -L "$folder/medium" ] || fail "$folder was cleared"
done
[ -e "$runtime/autorun-held-more01/notes.txt" ] || fail "a file of another was removed"
echo "PASS"
