#!/usr/bin/env bash
# Builds the Windows download of autorun-disc, one ZIP archive:
#   build-windows-zip.sh WINDOWS_BUILD_DIR WINDOWS64_BUILD_DIR HOST_BUILD_DIR
# It holds, in one folder autorun-disc-VERSION: autorun-disc.exe and autorun-disc-preview.exe,
# the launcher's window for its preview (WINDOWS64_BUILD_DIR),
# autorun.exe (WINDOWS_BUILD_DIR), the portable Linux launchers (HOST_BUILD_DIR/portable and
# HOST_BUILD_DIR/aarch64/portable), which autorun-disc.exe finds beside itself and puts on media,
# the two manual pages as text, README.txt and the licences. Every file is dated by the
# last commit (SOURCE_DATE_EPOCH), so that the same build gives the same archive.
# Writes HOST_BUILD_DIR/autorun-disc-VERSION-windows.zip and prints its path.
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: build-windows-zip.sh WINDOWS_BUILD_DIR WINDOWS64_BUILD_DIR HOST_BUILD_DIR" >&2; exit 2; }
source_dir=$(cd "$(dirname "$0")/.." && pwd)
windows=$(cd "$1" && pwd)
windows64=$(cd "$2" && pwd)
host=$(cd "$3" && pwd)
aarch64="$host/aarch64/portable/autorun-launcher"
for file in "$windows64/autorun-disc.exe" "$windows64/autorun-disc-preview.exe" "$windows/autorun.exe" "$host/portable/autorun-launcher" "$aarch64" "$host/autorun-disc"; do
  [ -f "$file" ] || { echo "build-windows-zip.sh: missing $file" >&2; exit 1; }
done
version=$("$host/autorun-disc" --version | cut -d' ' -f2)
name="autorun-disc-$version"
zip_file="$host/$name-windows.zip"

stage=$(mktemp -d "$host/windows-zip-XXXXXX")
trap 'rm -rf "$stage"' EXIT
folder="$stage/$name"
mkdir -p "$folder/licences"
install -m 0755 "$windows64/autorun-disc.exe" "$windows64/autorun-disc-preview.exe" "$windows/autorun.exe" "$folder/"
install -m 0755 "$host/portable/autorun-launcher" "$folder/autorun-launcher"
install -m 0755 "$aarch64" "$folder/autorun-launcher-aarch64"
# The x86-64 launcher's accessibility plugin (built where ATK's bridge is installed), for the media.
if [ -f "$host/portable/libautorun-atspi.so" ]; then
  install -m 0644 "$host/portable/libautorun-atspi.so" "$folder/libautorun-atspi.so"
fi
# As the Debian package's launchers: no compiler notes, no symbols.
strip --remove-section=.comment --remove-section=.note "$folder/autorun-launcher"
aarch64-linux-gnu-strip --remove-section=.comment --remove-section=.note "$folder/autorun-launcher-aarch64"

# Text files with Windows line ends, so that every editor there shows their lines.
crlf() { sed 's/$/\r/'; }
sed "s/@VERSION@/$version/" "$source_dir/packaging/windows/README.txt" | crlf > "$folder/README.txt"
for page in autorun-disc.1 autorun-medium.5; do
  # Plain ASCII text (the pages are ASCII): no bold or underline, neither as escape sequences
  # nor as overstriking.
  groff -man -Tascii -P-cbou "$source_dir/doc/$page" 2>/dev/null | crlf > "$folder/${page%.*}.txt"
  [ -s "$folder/${page%.*}.txt" ] || { echo "build-windows-zip.sh: groff wrote nothing for $page" >&2; exit 1; }
done
licences="$folder/licences"
crlf < "$source_dir/packaging/windows/licences.txt" > "$licences/autorun-disc.txt"
crlf < "$source_dir/third_party/libdeflate/COPYING" > "$licences/libdeflate.txt"
crlf < /usr/share/doc/libz-mingw-w64/copyright > "$licences/zlib.txt"
crlf < /usr/share/doc/libfltk1.3/copyright > "$licences/fltk.txt"
crlf < /usr/share/doc/libjpeg62-turbo/copyright > "$licences/libjpeg-turbo.txt"
crlf < /usr/share/doc/gcc-mingw-w64-base/copyright > "$licences/gcc-runtime.txt"
crlf < /usr/share/doc/mingw-w64-common/copyright > "$licences/mingw-w64.txt"
crlf < /usr/share/common-licenses/LGPL-2 > "$licences/LGPL-2.txt"
crlf < /usr/share/common-licenses/GPL-3 > "$licences/GPL-3.txt"

SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null || date +%s)}
find "$stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
find "$stage" -type d -exec chmod 0755 {} +
find "$stage" -type f ! -perm -u+x -exec chmod 0644 {} +
rm -f "$zip_file"
# ZIP keeps local times: UTC here, the same archive wherever it is built. -X: no extra fields
# (owner, exact times) that would differ from machine to machine.
(cd "$stage" && find "$name" | LC_ALL=C sort | TZ=UTC zip -q -X -9 -@ "$zip_file")
echo "$zip_file"
