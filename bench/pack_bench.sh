#!/usr/bin/env bash
# autorun-disc pack against zip -r -6 on the same tree, in the same run: wall time, archive size
# and peak memory (GNU time's maximum resident set size) of each. Run by hand:
#   bench/pack_bench.sh BUILD_DIR [FILES] [TOTAL_MB]      (default 5000 files, 150 MB)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
files=${2:-5000}
total_mb=${3:-150}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build/bench/bench_pack_tree" "$work/tree" "$files" "$total_mb"
echo "tree: $(find "$work/tree" -type f | wc -l) files, $(du -sb "$work/tree" | cut -f1) bytes"
sync

measure() {  # NAME COMMAND... ; prints seconds, peak KB
  local name=$1; shift
  /usr/bin/time -f "%e %M" -o "$work/$name.time" "$@" >/dev/null 2>&1
  read -r seconds peak_kb < "$work/$name.time"
  echo "$seconds $peak_kb"
}

read -r zip_s zip_kb < <(cd "$work/tree" && measure zip zip -r -6 -q "$work/zip.zip" .)
read -r pack_s pack_kb < <(measure pack "$build/autorun-disc" pack "$work/tree" "$work/pack.jar")
zip_size=$(stat -c %s "$work/zip.zip")
pack_size=$(stat -c %s "$work/pack.jar")
unzip -tq "$work/pack.jar" >/dev/null

awk -v zs="$zip_s" -v zb="$zip_size" -v zk="$zip_kb" -v ps="$pack_s" -v pb="$pack_size" -v pk="$pack_kb" 'BEGIN {
  printf "%-22s %9s %14s %10s\n", "", "seconds", "bytes", "peak MB"
  printf "%-22s %9.2f %14d %10.1f\n", "zip -r -6", zs, zb, zk / 1024
  printf "%-22s %9.2f %14d %10.1f\n", "autorun-disc pack", ps, pb, pk / 1024
  printf "time ratio %.2f (target <= 0.5), size ratio %.4f (target <= 1.02), peak %.1f MB (target < 100)\n", ps / zs, pb / zb, pk / 1024
}'
