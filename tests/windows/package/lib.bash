# Shared by the Windows download's medium tests: media made under Wine by the autorun-disc.exe
# of the unpacked download, from a project of its own init, in English or in Japanese.
# Usage: source lib.bash; make_download_medium ZIP WORK LANGUAGE (en or ja)

# The Japanese texts a medium gets beside init's English ones: both entries with the caption in
# Japanese, in the code page the launchers read for Japanese (Shift-JIS).
DOWNLOAD_JA_TITLE="テスト セットアップ"
DOWNLOAD_EN_TITLE="My Product Setup"

add_japanese_entries() {
  local entries="$1/jar/com/zelmont/integration/tools/launcher" system
  for system in windows linux; do
    sed "s/^LauncherTitle=.*/LauncherTitle=$DOWNLOAD_JA_TITLE/" "$entries/launcher_$system.properties" |
      iconv -f UTF-8 -t CP932 > "$entries/launcher_${system}_ja.properties" || return 1
  done
}

# make_download_medium ZIP WORK LANGUAGE: unpacks ZIP into WORK/download (once), makes the
# project WORK/project-LANGUAGE with its autorun-disc.exe, checks it, draws its two pages in
# LANGUAGE (WORK/pictures-LANGUAGE) and makes the medium WORK/medium-LANGUAGE
# with its image WORK/medium-LANGUAGE.iso, the launchers taken from beside the tool. Returns 1,
# with the tool's words on standard error, when a step fails.
make_download_medium() {
  local zip_file=$1 work=$2 language=$3 tool
  if [ ! -d "$work/download" ]; then
    unzip -q "$zip_file" -d "$work/download" || return 1
  fi
  tool=$(echo "$work"/download/autorun-disc-*/autorun-disc.exe)
  (
    cd "$work" || exit 1
    wine "$tool" init "project-$language" </dev/null >/dev/null 2>"init.err" || { cat init.err >&2; exit 1; }
    if [ "$language" = ja ]; then add_japanese_entries "project-$language" || exit 1; fi
    wine "$tool" check "project-$language" </dev/null >"check.out" 2>&1 || { cat check.out >&2; exit 1; }
    wine "$tool" preview "project-$language" --out "pictures-$language" --lang "$language" </dev/null >"preview.out" 2>&1 ||
      { cat preview.out >&2; exit 1; }
    for page in 1 2; do
      [ -s "pictures-$language/$language-page$page.png" ] || { echo "preview drew no page $page" >&2; exit 1; }
    done
    wine "$tool" medium "project-$language" "medium-$language" --iso "medium-$language.iso" </dev/null >"medium.out" 2>&1 ||
      { cat medium.out >&2; exit 1; }
  )
}
