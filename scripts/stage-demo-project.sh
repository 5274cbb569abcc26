#!/usr/bin/env bash
# Writes the demo medium's project (autorun.inf, disc/, jar/) into PROJECT_DIR: the sources of
# examples/demo-disc with the pictures drawn by the build's autorun-artwork, each with its @2x
# companion (the same drawn at twice the size) for dense screens.
#   stage-demo-project.sh BUILD_DIR PROJECT_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
project=$2
source_dir=$(cd "$(dirname "$0")/.." && pwd)
images="$project/jar/com/zelmont/integration/tools/launcher/image"

rm -rf "$project"
mkdir -p "$project"
cp -R "$source_dir/examples/demo-disc/." "$project/"
mkdir -p "$images"
for suffix in "" "@2x"; do
  "$build/autorun-artwork" "main$suffix" 620 440 "$images/main_ent$suffix.jpg"
  "$build/autorun-artwork" "main$suffix" 620 440 "$images/main_pro$suffix.jpg"
  "$build/autorun-artwork" "second$suffix" 620 440 "$images/components$suffix.jpg"
done
