#!/usr/bin/env bash
# autorun-disc.exe answers as autorun-disc does: the help texts, the version, usage errors and
# failures, each with the same output and exit status (a table of both statuses).
# Usage: help_and_status.sh WINDOWS64_BUILD HOST_BUILD AUTORUN_EXE
set -uo pipefail
source "$(dirname "$0")/lib.bash"
disc_setup "$1" "$2" "$3"

printf '%-8s %-8s %s\n' Linux Windows case
run_both "no arguments"
run_both "--help" --help
run_both "-h" -h
run_both "--version" --version
run_both "unknown command" bogus
run_both "a command one slip away" chek
run_both "unknown option" --bogus
for command in init check preview pack medium config; do
  run_both "$command --help" "$command" --help
done
run_both "check: unknown option" check --bogus
run_both "check: a missing folder" check missing-folder
run_both "pack: no arguments" pack
run_both "pack: one argument" pack src
run_both "pack: a missing folder" pack missing-folder out.jar
run_both "medium: --iso without its file" medium --iso
run_both "medium: not a project" medium missing-folder out
run_both "preview: no --out" preview
run_both "preview: a bad --scale" preview --out x --scale 9
run_both "init: a title beyond code page 1252" init --title "日本" new-project
run_both "config: an option it lacks" config --bogus
disc_finish
