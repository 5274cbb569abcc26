#!/usr/bin/env bash
# autorun-disc medium writing the author's product into a real autorun.exe (32 or 64 bits), read
# back with wrestool and icotool: the version texts and the fixed product version, the icon's
# images, every other resource as it was, headers that agree with the sections (checksum
# included), the built file never touched; and the programs it refuses, each with its reason
# and nothing written. Usage: program_resources.sh AUTORUN_EXE HOST_BUILD OBJDUMP
set -uo pipefail
exe=$(cd "$(dirname "$1")" && pwd)/$(basename "$1") host=$2 objdump=$3
source_dir=$(cd "$(dirname "$0")/../../.." && pwd)
project="$source_dir/examples/demo-disc"  # without the pictures the build draws: --no-check
work=$(mktemp -d)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

cp "$exe" "$work/built.exe"
for size in 16 32 48 256; do convert -size "${size}x$size" xc:"#3080C0" "PNG32:$work/$size.png"; done
icotool -c -b 32 -o "$work/author.ico" "$work"/{16,32,48}.png -r "$work/256.png"

# medium NAME PROGRAM OPTION...: the medium's autorun.exe at $work/NAME/autorun.exe.
medium() {
  local name=$1 program=$2; shift 2
  "$host/autorun-disc" medium --no-check "$project" "$work/$name" --windows-launcher "$program" "$@" 2>&1
}

# header FILE FIELD: a field of objdump's private headers.
header() { "$objdump" -p "$1" | awk -v f="$2" '$1 == f {print $2; exit}'; }

version_texts() { wrestool -x --raw --type=16 "$1" | iconv -c -f UTF-16LE -t UTF-8 | tr -d '\000'; }

# The 16-bit one's-complement sum of the file without its checksum field, plus its length.
checksum() {
  local at=$(( $(od -An -tu4 -j60 -N4 "$1") + 24 + 64 ))
  od -An -v -tu2 -w2 "$1" | awk -v skip=$((at / 2)) -v size="$(wc -c < "$1")" '
    NR - 1 != skip && NR - 1 != skip + 1 { sum += $1; sum = sum % 65536 + int(sum / 65536) }
    END { printf "%08x\n", sum + size }'
}

# The headers agree with the sections: SizeOfImage, the resource and relocation tables, the checksum.
check_headers() {
  local file=$1 base sections last
  base=$((16#$(header "$file" ImageBase)))
  sections=$("$objdump" -h "$file" | awk '$1 ~ /^[0-9]+$/ {print $2, $3, $4}')
  last=$(tail -n 1 <<<"$sections")
  read -r _ size vma <<<"$last"
  local end=$(( 16#$vma - base + 16#$size ))
  [ $(( 16#$(header "$file" SizeOfImage) )) -eq $(( (end + 0xFFF) / 0x1000 * 0x1000 )) ] || fail "$file: SizeOfImage"
  for table in "2 .rsrc" "5 .reloc"; do
    read -r entry name <<<"$table"
    read -r _ size vma < <(grep "^$name " <<<"$sections")
    grep -qiE "^Entry $entry 0*$(printf '%x' $((16#$vma - base))) 0*$size " <<<"$("$objdump" -p "$file")" ||
      fail "$file: data directory $entry does not point at $name"
  done
  [ "$(checksum "$file")" = "$(header "$file" CheckSum)" ] || fail "$file: checksum $(header "$file" CheckSum), not $(checksum "$file")"
}

# The author's product and icon.
out=$(medium named "$exe" --product "Lumen Office" --company "Lumen Works Ltd" --copyright "© 2026 Lumen Works" \
  --product-version 5.2.1 --icon "$work/author.ico") || fail "medium: $out"
program="$work/named/autorun.exe"
texts=$(version_texts "$program")
own_version=$(version_texts "$exe" | sed -n 's/.*ProductVersion\([0-9.]*\).*/\1/p')
for text in "ProductNameLumen Office" "CompanyNameLumen Works Ltd" "LegalCopyright© 2026 Lumen Works" \
            "ProductVersion5.2.1" "Commentsautorun-launcher $own_version" \
            "FileDescriptionInstallation medium start menu" "FileVersion$own_version" "OriginalFilenameautorun.exe"; do
  grep -qF "$text" <<<"$texts" || fail "the version resource lacks '$text'"
done
# The fixed product version (at 56 in the resource): 5.2 and 1.0 as 16-bit words, low word first.
[ "$(wrestool -x --raw --type=16 "$program" | od -An -tu2 -j56 -N8 | xargs)" = "2 5 0 1" ] || fail "the fixed product version"
wrestool -x --type=14 "$program" > "$work/group.ico"
[ "$(icotool -l "$work/group.ico")" = "$(icotool -l "$work/author.ico")" ] || fail "the icon group: $(icotool -l "$work/group.ico")"
mkdir "$work/given" "$work/taken"
cp "$work/author.ico" "$work/given/icon.ico" && cp "$work/group.ico" "$work/taken/icon.ico"
icotool -x -o "$work/given" "$work/given/icon.ico" && icotool -x -o "$work/taken" "$work/taken/icon.ico"
diff -r -x icon.ico "$work/given" "$work/taken" >/dev/null || fail "the icon's images differ from the author's"
[ "$(wrestool -l --type=3 "$program" | wc -l)" = 4 ] || fail "other than the author's four images: $(wrestool -l --type=3 "$program")"
cmp -s <(wrestool -x --raw --type=24 "$exe") <(wrestool -x --raw --type=24 "$program") || fail "the manifest changed"
check_headers "$program"
echo "autorun.exe: $(wc -c < "$exe") bytes built, $(wc -c < "$program") with the author's product and icon"

# Names alone: the program's own icon stays; a version not given is not ours either.
out=$(medium names "$exe" --product "Lumen" --company "Lumen Works") || fail "medium: $out"
cmp -s <(wrestool -x --type=14 "$exe") <(wrestool -x --type=14 "$work/names/autorun.exe") || fail "the icon changed"
grep -qF "ProductVersion" <<<"$(version_texts "$work/names/autorun.exe")" && fail "a ProductVersion without --product-version"
check_headers "$work/names/autorun.exe"

# The program's own icon given back: the same bytes as built.
wrestool -x --type=14 "$exe" > "$work/own.ico"
out=$(medium own "$exe" --icon "$work/own.ico") || fail "medium: $out"
cmp -s "$exe" "$work/own/autorun.exe" || fail "its own icon given back changes the program"

# Programs it cannot change: each refused with its reason, no medium written.
head -c 70000 "$exe" > "$work/cut.exe"
{ cat "$exe"; printf 'extra'; } > "$work/appended.exe"
"${objdump%objdump}objcopy" --add-section .extra="$work/author.ico" --set-section-flags .extra=contents,alloc,load,readonly,data \
  --change-section-address .extra=$(( 16#$(header "$exe" ImageBase) + 16#$(header "$exe" SizeOfImage) )) "$exe" "$work/extra.exe"
(cd "$work" && umask 077 && openssl rand -hex 8 > password && \
  openssl req -x509 -newkey rsa:2048 -nodes -keyout key.pem -out cert.pem -days 2 -subj "/CN=Test" \
    -addext extendedKeyUsage=codeSigning 2>/dev/null && \
  openssl pkcs12 -export -out signer.p12 -inkey key.pem -in cert.pem -passout file:password && \
  osslsigncode sign -pkcs12 signer.p12 -readpass password -in "$exe" -out signed.exe >/dev/null) || fail "signing"
while IFS='|' read -r file message; do
  out=$(medium refused "$work/$file" --product P --company C)
  status=$?
  if [ "$status" -ne 1 ] || ! grep -qF -- "$message" <<<"$out"; then fail "$file: '$out' ($status), not '$message'"; fi
  [ -e "$work/refused" ] && fail "$file: a medium was written"
done <<EOF_CASES
cut.exe|is not a Windows program (autorun.exe): its section
appended.exe|cannot take the author's product and icon: it carries 5 bytes after its last section
extra.exe|cannot take the author's product and icon: its section .extra follows its resources (only .reloc can be moved)
signed.exe|cannot take the author's product and icon: it is signed, and a changed program would no longer match its signature
EOF_CASES
out=$(medium refused "$host/autorun-disc" --product P --company C)
grep -qF 'is not a Windows program (autorun.exe): it does not begin with "MZ"' <<<"$out" || fail "a Linux program: $out"

cmp -s "$exe" "$work/built.exe" || fail "the built autorun.exe was changed"
[ "$failures" -eq 0 ] || exit 1
echo "PASS"
