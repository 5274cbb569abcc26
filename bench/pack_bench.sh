#!/usr/bin/env bash
# autorun-disc pack against zip -r -6 on two trees, in the same run: many small files (FILES
# files of about TOTAL_MB megabytes) and one shaped like a real medium (a few files of
# 50-200 MB of mixed compressibility beside 2,000 small ones; see bench_pack_tree). Each tree
# is packed ROUNDS times by each program, alternating which goes first, so that a busy machine
# weighs on both alike: wall time, processor time (user and system, of all threads), archive
# size and peak memory (GNU time's maximum resident set size) of every run, then the medians.
# Run by hand:
#   bench/pack_bench.sh BUILD_DIR [FILES] [TOTAL_MB] [ROUNDS]   (default 5000 files, 150 MB, 3)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
files=${2:-5000}
total_mb=${3:-150}
rounds=${4:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

measure() {  # NAME COMMAND... ; prints seconds, processor seconds, peak KB
  local name=$1; shift
  /usr/bin/time -f "%e %U %S %M" -o "$work/$name.time" "$@" >/dev/null 2>&1
  awk '{ print $1, $2 + $3, $4 }' "$work/$name.time"
}

run_zip() { read -r zip_s zip_cpu zip_kb < <(cd "$1" && measure zip zip -r -6 -q "$work/zip.zip" .); }
run_pack() { read -r pack_s pack_cpu pack_kb < <(measure pack "$build/autorun-disc" pack "$1" "$work/pack.jar"); }

bench_tree() {  # TITLE TREE
  local title=$1 tree=$2 round
  echo "== $title: $(find "$tree" -type f | wc -l) files, $(du -sb "$tree" | cut -f1) bytes"
  sync
  : > "$work/runs"
  for ((round = 1; round <= rounds; round++)); do
    rm -f "$work/zip.zip" "$work/pack.jar"
    if ((round % 2)); then run_zip "$tree"; run_pack "$tree"; else run_pack "$tree"; run_zip "$tree"; fi
    unzip -tq "$work/pack.jar" >/dev/null
    echo "$zip_s $(stat -c %s "$work/zip.zip") $zip_kb $pack_s $(stat -c %s "$work/pack.jar") $pack_kb $zip_cpu $pack_cpu" \
      >> "$work/runs"
  done
  sort -n -k1,1 "$work/runs" | awk '{ print $1 }' > "$work/zip.sorted"
  sort -n -k4,4 "$work/runs" | awk '{ print $4 }' > "$work/pack.sorted"
  awk -v zm="$(sed -n "$(((rounds + 1) / 2))p" "$work/zip.sorted")" \
      -v pm="$(sed -n "$(((rounds + 1) / 2))p" "$work/pack.sorted")" '
    BEGIN { printf "%-6s %8s %8s %11s %7s %8s %8s %11s %7s %6s\n", "round", "zip s", "cpu s", "bytes", "MB",
                   "pack s", "cpu s", "bytes", "MB", "ratio" }
    { printf "%-6d %8.2f %8.2f %11d %7.1f %8.2f %8.2f %11d %7.1f %6.2f\n", NR, $1, $7, $2, $3 / 1024, $4, $8, $5,
             $6 / 1024, $4 / $1
      size = $5 / $2; if ($6 > peak) peak = $6 }
    END { printf "median time ratio %.2f (target <= 0.5), size ratio %.4f (target <= 1.02), pack peak %.1f MB\n", pm / zm, size, peak / 1024 }
  ' "$work/runs"
}

"$build/bench/bench_pack_tree" "$work/small" "$files" "$total_mb"
bench_tree "many small files" "$work/small"
rm -rf "$work/small"
"$build/bench/bench_pack_tree" --media "$work/media"
bench_tree "a medium of a few large files" "$work/media"
