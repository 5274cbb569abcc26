#!/usr/bin/env bash
# Makes a disc like the demo's (the picture generator's 620 x 440 main picture) and runs the
# Windows start-up benchmark on it under Wine. Run inside tests/windows/wine-session.sh:
#   startup_bench.sh WINDOWS_BUILD HOST_BUILD [REPETITIONS]
set -euo pipefail
build=$(cd "$1" && pwd)
host=$(cd "$2" && pwd)
work=$(mktemp -d /tmp/autorun-bench-XXXXXX)
trap 'rm -rf "$work"' EXIT
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
stage="$work/jar"
images="$stage/com/zelmont/integration/tools/launcher/image"
mkdir -p "$work/disc" "$images"
cp -R "$source_dir/examples/demo-disc/jar/." "$stage/"
"$host/autorun-artwork" main 620 440 "$images/main_ent.jpg"
"$host/autorun-artwork" main 620 440 "$images/main_pro.jpg"
"$host/autorun-artwork" second 620 440 "$images/components.jpg"
"$host/autorun-disc" pack "$stage" "$work/disc/install.jar" >/dev/null
printf '[CONFIG]\r\nSKU=ENT\r\n' > "$work/disc/autorun.inf"
cp "$build/autorun.exe" "$work/disc/"
winpath() { printf 'Z:%s' "$(printf '%s' "$1" | tr '/' '\\')"; }
wine "$build/bench/windows/bench_startup.exe" "$(winpath "$work/disc")" \
  "$(winpath "$build/bench/windows/bench_floor_window.exe")" "$(winpath "$images/main_ent.jpg")" "${3:-15}" </dev/null
