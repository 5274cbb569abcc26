#!/bin/sh
# Demo component installer, run in a terminal by the component page:
#   install-component.sh NAME PACKAGE
echo "Installing the component: ${1:-?}"
echo "Package file: ${2:-?}"
if [ -n "$2" ] && [ -f "$(echo "$2" | tr '\\' '/')" ]; then echo "Package found."; else echo "Package not found."; fi
for percent in 20 40 60 80 100; do printf '  %s %%\n' "$percent"; sleep 0.4; done
echo "Done. This window closes in 3 seconds."
sleep 3
