#!/usr/bin/env bash
# The Windows download as a user gets it: the archive holds one folder with the programs, the
# manual pages and licences as Windows text, each program for its system and processor; unpacked
# into a folder named beyond the ANSI code page, its autorun-disc.exe puts the autorun.exe and
# Linux launchers beside it on a medium, unchanged, and says clearly when one is missing.
# Usage: download_contents.sh ZIP HOST_BUILD AUTORUN_EXE (inside tests/windows/wine-session.sh)
set -uo pipefail
zip_file=$1 host=$(cd "$2" && pwd)
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
work=$(mktemp -d /tmp/autorun-download-XXXXXX)
trap 'rm -rf "$work"' EXIT
version=$("$host/autorun-disc" --version | cut -d' ' -f2)
top="autorun-disc-$version"

# The archive's files and their modes, as unzip lists them.
expected=$(cat <<EOF2
-rwxr-xr-x $top/autorun-disc.exe
-rwxr-xr-x $top/autorun-disc-preview.exe
-rwxr-xr-x $top/autorun-launcher
-rwxr-xr-x $top/autorun-launcher-aarch64
-rw-r--r-- $top/autorun-disc.txt
-rw-r--r-- $top/autorun-medium.txt
-rwxr-xr-x $top/autorun.exe
-rw-r--r-- $top/libautorun-atspi.so
-rw-r--r-- $top/licences/GPL-3.txt
-rw-r--r-- $top/licences/LGPL-2.txt
-rw-r--r-- $top/licences/autorun-disc.txt
-rw-r--r-- $top/licences/fltk.txt
-rw-r--r-- $top/licences/gcc-runtime.txt
-rw-r--r-- $top/licences/libdeflate.txt
-rw-r--r-- $top/licences/libjpeg-turbo.txt
-rw-r--r-- $top/licences/mingw-w64.txt
-rw-r--r-- $top/licences/zlib.txt
-rw-r--r-- $top/README.txt
EOF2
)
listed=$(unzip -Z "$zip_file" | awk '$1 ~ /^-/ {print $1, $NF}' | LC_ALL=C sort -k2)
[ "$listed" = "$(LC_ALL=C sort -k2 <<<"$expected")" ] ||
  { fail "the archive's files:"; diff <(LC_ALL=C sort -k2 <<<"$expected") <(echo "$listed") >&2; }

folder="$work/Download Prüfung 日本"
mkdir -p "$folder"
unzip -q "$zip_file" -d "$folder" || fail "unzip"
tool="$folder/$top"

# Each program for its system: the PE machine (after "PE\0\0") or the ELF machine field.
pe_machine() {
  local at
  at=$(od -An -tu4 -j 60 -N 4 "$1" | tr -d ' ')
  [ "$(head -c $((at + 4)) "$1" | tail -c 4 | od -An -tx1 | tr -d ' ')" = 50450000 ] || { echo "no PE"; return; }
  od -An -tx2 -j $((at + 4)) -N 2 "$1" | tr -d ' '
}
elf_machine() {
  [ "$(head -c 4 "$1" | tail -c 3)" = ELF ] || { echo "no ELF"; return; }
  od -An -tx2 -j 18 -N 2 "$1" | tr -d ' '
}
while read -r kind file machine; do
  got=$("${kind}_machine" "$tool/$file")
  [ "$got" = "$machine" ] || fail "$file: machine $got, not $machine"
done <<'TABLE'
pe autorun-disc.exe 8664
pe autorun-disc-preview.exe 8664
pe autorun.exe 014c
elf autorun-launcher 003e
elf autorun-launcher-aarch64 00b7
TABLE

# Text for Windows: every line ends in CR LF, no terminal bold or underline left in the pages.
for text in README.txt autorun-disc.txt autorun-medium.txt licences/autorun-disc.txt licences/zlib.txt; do
  [ -s "$tool/$text" ] || { fail "$text is empty"; continue; }
  ! grep -qv $'\r$' "$tool/$text" || fail "$text has a line without CR LF"
  ! grep -q $'[\b\x1b]' "$tool/$text" || fail "$text has backspaces or escape sequences"
done
while IFS='|' read -r text line; do
  grep -qF -- "$line" "$tool/$text" || fail "$text lacks: $line"
done <<TABLE
README.txt|autorun-disc $version for Windows
autorun-disc.txt|medium [OPTION...] SRC_DIR OUT_DIR
autorun-medium.txt|autorun.inf
licences/libdeflate.txt|Permission is hereby granted
licences/fltk.txt|static linking
TABLE

# The unpacked autorun-disc.exe makes a medium with the launchers beside it, as they are.
cd "$work" || exit 1
[ "$(wine "$tool/autorun-disc.exe" --version </dev/null 2>&1 | tr -d '\r')" = "autorun-disc $version" ] ||
  fail "autorun-disc.exe --version"
wine "$tool/autorun-disc.exe" init project </dev/null >/dev/null 2>"$work/init.err" || fail "init: $(cat "$work/init.err")"
wine "$tool/autorun-disc.exe" medium project medium </dev/null >"$work/medium.out" 2>&1 || fail "medium: $(cat "$work/medium.out")"
while read -r shipped on_medium; do
  cmp -s "$tool/$shipped" "medium/$on_medium" || fail "the medium's $on_medium is not the download's $shipped"
done <<'TABLE'
autorun.exe autorun.exe
autorun-launcher bin/linux-x86_64/autorun-launcher
autorun-launcher-aarch64 bin/linux-aarch64/autorun-launcher
libautorun-atspi.so bin/linux-x86_64/libautorun-atspi.so
TABLE

# Without the Linux launcher beside it: an error that names it, and no medium.
mv "$tool/autorun-launcher" "$work/set-aside"
wine "$tool/autorun-disc.exe" medium project medium2 </dev/null >"$work/missing.out" 2>&1
status=$?
[ "$status" != 0 ] || fail "medium without its launcher ended with 0"
grep -q "autorun-launcher" "$work/missing.out" || fail "the error does not name the launcher: $(cat "$work/missing.out")"
[ ! -e medium2 ] || fail "a medium was written without its launcher: $(ls medium2)"
echo "missing launcher (status $status): $(tr -d '\r' < "$work/missing.out" | head -n 1)"

# Without the preview program: preview and check --layout say that it cannot be started.
mv "$tool/autorun-disc-preview.exe" "$work/set-aside.exe"
for command in "preview project --out pictures" "check --layout project"; do
  # shellcheck disable=SC2086
  message=$(wine "$tool/autorun-disc.exe" $command </dev/null 2>&1 | tr -d '\r')
  grep -q "cannot start .*autorun-disc-preview.exe: " <<<"$message" || fail "$command without the preview program: $message"
done
echo "missing preview program: $(grep -m1 "cannot start" <<<"$message")"

[ "$failures" -eq 0 ] || { echo "$failures failure(s)" >&2; exit 1; }
echo "PASS"
