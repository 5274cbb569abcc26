#!/usr/bin/env bash
# autorun-disc's manual page and bash completion keep up with the tool: the page (and that of
# the medium's format) renders without warnings and names every command and option that --help
# lists, each option in its command's synopsis too; the completion offers the commands, each
# command's options and the choices of an option's value.
# Usage: disc_manual_and_completion.sh BUILD_DIR
set -uo pipefail
tool="$(cd "$1" && pwd)/autorun-disc"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
page="$source_dir/doc/autorun-disc.1"
completion="$source_dir/scripts/autorun-disc.bash-completion"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

for manual in "$page" "$source_dir/doc/autorun-medium.5"; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$manual" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$(basename "$manual") renders with warnings: $warnings"
done
rendered=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l "$page" 2>/dev/null | col -b)
# The synopsis on one line, blanks squeezed: "autorun-disc init [--title TEXT] DIR autorun-disc check ..."
synopsis=$(sed -n '/^SYNOPSIS/,/^DESCRIPTION/p' <<<"$rendered" | sed '1d;$d' | tr -s ' \t\n' '   ')
# synopsis_of COMMAND: that command's part of the synopsis, up to the next "autorun-disc".
synopsis_of() {
  awk -v command="$1" '{
    n = split($0, parts, "autorun-disc ")
    for (i = 2; i <= n; i++) if (index(parts[i], command " ") == 1) print parts[i]
  }' <<<"$synopsis"
}

commands=$("$tool" --help | awk '/^Commands:$/ { on = 1; next } on && /^$/ { exit } on { print $1 }')
[ -n "$commands" ] || fail "autorun-disc --help lists no commands"
for command in $commands; do
  grep -qE "^ *autorun-disc $command( |$)" <<<"$rendered" || fail "the manual's synopsis lacks $command"
  for option in $("$tool" "$command" --help | grep -oE '^  --[a-z0-9-]+'); do
    grep -qF -- "$option" <<<"$rendered" || fail "the manual does not mention $command $option"
    [ "$option" = --help ] || grep -qE -- "(\[| )$option( |\])" <<<" $(synopsis_of "$command") " ||
      fail "the manual's synopsis of $command lacks $option"
  done
done

# What the completion offers for the words of a command line, the last one being completed.
complete_words() {
  bash --norc -c '
    source /usr/share/bash-completion/bash_completion
    source "$1"; shift
    COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
    COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
    _autorun_disc
    for word in "${COMPREPLY[@]}"; do echo "$word"; done | sort | tr "\n" " "' completion "$completion" "$@"
}
expect_completion() {
  local expected=$1; shift
  local got
  got=$(complete_words "$@")
  [ "$got" = "$expected" ] || fail "completing '$*' gave '$got', not '$expected'"
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
touch "$work/disc.iso" "$work/product.ico"
cd "$work" || exit 1
expect_completion "--help --version check config init medium pack preview " "$tool" ""
expect_completion "medium " "$tool" "me"
expect_completion "--company --copyright --force --help --icon --iso --label --launcher --linux-launcher --no-check --product --product-version --sign-password-file --sign-pkcs12 --sign-timestamp --windows-launcher " "$tool" medium --
expect_completion "linux windows " "$tool" config --platform ""
expect_completion "windows " "$tool" config --platform=w
expect_completion "de en es fr ja " "$tool" config --lang ""
expect_completion "disc.iso " "$tool" medium src out --iso d
expect_completion "" "$tool" medium src out --label d
expect_completion "product.ico " "$tool" medium src out --icon ""

[ "$failures" -eq 0 ] || exit 1
echo "PASS: the manual page and the completion know $(echo $commands)"
