#!/usr/bin/env bash
# The image writer against `xorriso -as mkisofs -R -J -joliet-long` on two trees, in the same
# run: the demo medium (written by autorun-disc medium) and a tree shaped like a real medium
# (see bench_pack_tree --media, about 500 MB). Each tree is written ROUNDS times by each,
# alternating which goes first, so that a busy machine weighs on both alike; the page cache is
# warm for both (the tree is read once before). Prints every run's wall and processor seconds
# and the median ratio (target <= 1).
# Run by hand:
#   bench/iso_bench.sh BUILD_DIR [ROUNDS]   (default 5)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
rounds=${2:-5}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
command -v xorriso >/dev/null || { echo "xorriso is not installed (it is what the writer is measured against)"; exit 1; }

measure() {  # NAME COMMAND... ; prints seconds and processor seconds
  local name=$1; shift
  /usr/bin/time -f "%e %U %S" -o "$work/$name.time" "$@" >/dev/null 2>&1
  awk '{ print $1, $2 + $3 }' "$work/$name.time"
}
run_xorriso() { read -r x_s x_cpu < <(measure xorriso xorriso -as mkisofs -R -J -joliet-long -V BENCH -o "$work/x.iso" "$1"); }
run_ours() { read -r o_s o_cpu < <(measure ours "$build/bench/bench_iso_image" "$1" "$work/o.iso" BENCH); }

bench_tree() {  # TITLE TREE
  local title=$1 tree=$2 round
  echo "== $title: $(find "$tree" -type f | wc -l) files, $(du -sb "$tree" | cut -f1) bytes"
  find "$tree" -type f -exec cat {} + >/dev/null
  : > "$work/runs"
  for ((round = 1; round <= rounds; round++)); do
    rm -f "$work/x.iso" "$work/o.iso"
    if ((round % 2)); then run_xorriso "$tree"; run_ours "$tree"; else run_ours "$tree"; run_xorriso "$tree"; fi
    echo "$x_s $x_cpu $o_s $o_cpu $(stat -c %s "$work/x.iso") $(stat -c %s "$work/o.iso")" >> "$work/runs"
  done
  local middle=$(((rounds + 1) / 2))
  awk '
    BEGIN { printf "%-6s %10s %8s %8s %8s %12s %12s\n", "round", "xorriso s", "cpu s", "ours s", "cpu s", "xorriso B", "ours B" }
    { printf "%-6d %10.2f %8.2f %8.2f %8.2f %12d %12d\n", NR, $1, $2, $3, $4, $5, $6 }' "$work/runs"
  awk -v x="$(awk '{ print $1 }' "$work/runs" | sort -n | sed -n "${middle}p")" \
      -v o="$(awk '{ print $3 }' "$work/runs" | sort -n | sed -n "${middle}p")" \
      'BEGIN { printf "median: xorriso %.2f s, ours %.2f s, ratio %.2f (target <= 1)\n", x, o, (x > 0 ? o / x : 0) }'
}

"$build/autorun-disc" medium --no-check "$source_dir/examples/demo-disc" "$work/demo" >/dev/null 2>&1
bench_tree "the demo medium" "$work/demo"
"$build/bench/bench_pack_tree" --media "$work/media"
bench_tree "a medium of a few large files" "$work/media"
