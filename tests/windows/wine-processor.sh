#!/usr/bin/env bash
# Prints the processor of the Windows programs Wine runs on this machine: i686 where the kernel
# runs 32-bit programs (the autorun.exe that ships), else x86_64, the same sources built as a
# 64-bit program. Some kernels refuse 32-bit programs ("Exec format error"), and there Debian's
# wine fails even for 64-bit ones, as it prefers the 32-bit loader. AUTORUN_WINE_64BIT=1 asks
# for the 64-bit programs anyway, so that this path is tested where 32-bit programs do run.
# With --why, says on standard error why the 64-bit programs were chosen.
set -u
why() { [ "${1:-}" = "--why" ] && echo "$2" >&2; true; }
if [ "${AUTORUN_WINE_64BIT:-0}" = "1" ]; then
  why "${1:-}" "AUTORUN_WINE_64BIT=1 asks for the 64-bit build"
  echo x86_64
elif ! /lib/ld-linux.so.2 --help >/dev/null 2>&1; then
  why "${1:-}" "this machine runs no 32-bit program (/lib/ld-linux.so.2: $(/lib/ld-linux.so.2 --help 2>&1 >/dev/null | head -n 1 | sed 's/^.*: //'))"
  echo x86_64
else
  echo i686
fi
