#!/usr/bin/env bash
# The portable launcher that media carry runs on a stock Linux desktop: its dynamic
# dependencies are only libc, libm, the loader and the X client libraries every desktop has,
# it asks for no glibc newer than 2.35, and it is stripped.  Usage: medium_portable_launcher.sh BUILD_DIR
set -uo pipefail
launcher="$1/portable/autorun-launcher"
fail() { echo "FAIL: $*" >&2; exit 1; }
[ -x "$launcher" ] || fail "$launcher is not built"

allowed=(libc.so.6 libm.so.6 ld-linux-x86-64.so.2 libX11.so.6 libXext.so.6 libXft.so.2 libfontconfig.so.1
         libXrender.so.1 libXcursor.so.1 libXfixes.so.3 libXinerama.so.1)
needed=$(readelf -d "$launcher" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
[ -n "$needed" ] || fail "readelf found no NEEDED entries"
for library in $needed; do
  [[ " ${allowed[*]} " == *" $library "* ]] || fail "it needs $library"
done

highest=$(objdump -T "$launcher" | grep -o 'GLIBC_[0-9][0-9.]*' | sed 's/GLIBC_//' | sort -uV | tail -n 1)
[ -n "$highest" ] || fail "objdump found no GLIBC_ versions"
[ "$(printf '%s\n2.35\n' "$highest" | sort -V | tail -n 1)" = 2.35 ] || fail "it needs GLIBC_$highest"

readelf -S "$launcher" | grep -q '\.symtab' && fail "it is not stripped"
echo "PASS: $(stat -c %s "$launcher") bytes; needs $(echo $needed); GLIBC_$highest"
