#!/usr/bin/env bash
# Builds the demo disc in BUILD/demo-disc and shows what the launcher loads from it.
set -euo pipefail
build=${1:-build}
disc="$build/demo-disc"
rm -rf "$disc"
mkdir -p "$disc"
"$build/autorun-disc" pack examples/demo-disc/jar "$disc/install.jar"
cp examples/demo-disc/autorun.inf "$disc/autorun.inf"
echo "Demo disc: $disc"
echo "--- autorun-disc config $disc (LANG=${LANG:-unset})"
"$build/autorun-disc" config "$disc"
