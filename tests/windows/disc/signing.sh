#!/usr/bin/env bash
# autorun-disc.exe medium --sign-pkcs12 with stand-ins for the signing programs
# (helpers/sign_standin.cpp, started by CreateProcessW like the real ones): osslsigncode where
# it is on the PATH, else signtool, else a clear error and no medium. The password reaches
# osslsigncode through a file only it reads (removed afterwards) and signtool not at all (it
# gets the key's container, emptied again afterwards); it is in no command line and no message.
# Usage: signing.sh WINDOWS64_BUILD HOST_BUILD AUTORUN_EXE
set -uo pipefail
source "$(dirname "$0")/lib.bash"
disc_setup "$1" "$2" "$3"
build=$(cd "$1" && pwd)
work="$D_WORK/windows"
password="correct horse 7"
winpath() { printf 'Z:%s' "$(printf '%s' "$1" | tr '/' '\\')"; }

# The author's certificate (PKCS#12 with the ciphers every Windows reads), and autorun.exe
# signed with it by the real osslsigncode: what the stand-ins hand back as their work.
printf '%s\n' "$password" > "$work/password"
(cd "$work" && openssl req -x509 -newkey rsa:2048 -nodes -keyout key.pem -out cert.pem -days 2 \
    -subj '/CN=Medium Author' -addext extendedKeyUsage=codeSigning >/dev/null 2>&1 &&
  openssl pkcs12 -export -out author.p12 -inkey key.pem -in cert.pem -passout file:password \
    -certpbe PBE-SHA1-3DES -keypbe PBE-SHA1-3DES -macalg sha1 >/dev/null 2>&1 &&
  osslsigncode sign -pkcs12 author.p12 -readpass password -h sha256 -in "$D_WINDOWS_LAUNCHER" -out signed.exe >/dev/null 2>&1) ||
  { echo "cannot make the certificate or the signed program" >&2; exit 1; }
printf 'not the password\n' > "$work/wrong"
"$D_TOOL_LINUX" init "$work/project" >/dev/null 2>&1 || { echo "init" >&2; exit 1; }
export AUTORUN_SIGNED_PROGRAM="$work/signed.exe"
export AUTORUN_SIGN_RECORD="$work/record.txt"
ossl="$(winpath "$build/tests/windows/standin-osslsigncode")"
signtool="$(winpath "$build/tests/windows/standin-signtool")"

# sign OUT PATH PASSWORD_FILE: autorun-disc.exe medium with the stand-ins of PATH (";"-separated
# Windows folders) on the PATH; its status in $status, its words in $work/OUT.out.
sign() {
  rm -f "$AUTORUN_SIGN_RECORD"
  (cd "$work" && WINEPATH=$2 wine "$D_TOOL_WIN" medium --no-check project "$1" --launcher "$D_LAUNCHER" \
    --windows-launcher "$D_WINDOWS_LAUNCHER" --sign-pkcs12 author.p12 --sign-password-file "$3" \
    </dev/null >"$work/$1.out" 2>&1)
  status=$?
  sed -i 's/\r$//' "$work/$1.out"
}
# The PATH of a table row: @ossl@ and @signtool@ stand for the stand-ins' folders.
folders() {
  local path=${1//@ossl@/"$ossl"}
  printf '%s' "${path//@signtool@/"$signtool"}"
}
no_password_anywhere() {
  for file in "$work/$1.out" "$AUTORUN_SIGN_RECORD"; do
    [ -f "$file" ] || continue
    if [ "$file" = "$AUTORUN_SIGN_RECORD" ]; then
      ! grep -v '^password ' "$file" | grep -qF "$password" || disc_fail "$1: the password is on a command line: $(cat "$file")"
    else
      ! grep -qF "$password" "$file" || disc_fail "$1: the password is in a message"
    fi
  done
}

printf '%-28s %s\n' case result
while IFS='|' read -r name path expected; do
  out=${name// /-}
  sign "$out" "$(folders "$path")" password
  signer=$(head -n 1 "$AUTORUN_SIGN_RECORD" 2>/dev/null | cut -d' ' -f2 | tr -d '"' | sed 's/.*\\//')
  printf '%-28s status %s, run: %s\n' "$name" "$status" "${signer:-none}"
  no_password_anywhere "$out"
  [ "$status" = 0 ] || { disc_fail "$name: status $status: $(cat "$work/$out.out")"; continue; }
  cmp -s "$work/$out/autorun.exe" "$work/signed.exe" || disc_fail "$name: the medium's autorun.exe is not the signed one"
  grep -q "^line .*$expected" "$AUTORUN_SIGN_RECORD" || disc_fail "$name: $expected did not sign: $(cat "$AUTORUN_SIGN_RECORD")"
  case $expected in
    osslsigncode)
      grep -qx "password $password" "$AUTORUN_SIGN_RECORD" || disc_fail "$name: osslsigncode read: $(grep '^password' "$AUTORUN_SIGN_RECORD")"
      [ -z "$(find "$work/$out" -name '*.password')" ] || disc_fail "$name: the password file is left on the medium" ;;
    signtool)
      grep -q "^certificate [1-9][0-9]*, key found$" "$AUTORUN_SIGN_RECORD" ||
        disc_fail "$name: signtool did not find the certificate and its key: $(cat "$AUTORUN_SIGN_RECORD")"
      container=$(sed -n 's/.* \/kc "\{0,1\}\([^ "]*\)"\{0,1\} .*/\1/p' "$AUTORUN_SIGN_RECORD")
      provider=$(sed -n 's/.* \/csp "\([^"]*\)" .*/\1/p' "$AUTORUN_SIGN_RECORD")
      [ -n "$container" ] && [ -n "$provider" ] || disc_fail "$name: no /kc and /csp: $(cat "$AUTORUN_SIGN_RECORD")"
      left=$(wine "$build/tests/windows/standin-signtool/signtool.exe" check-key "$container" "$provider" </dev/null | tr -d '\r')
      [ "$left" = missing ] || disc_fail "$name: the key container $container is left behind ($left)"
      [ -z "$(find "$work/$out" -name '*.cer')" ] || disc_fail "$name: the certificate file is left on the medium" ;;
  esac
done <<'TABLE'
osslsigncode on the PATH|@ossl@|osslsigncode
signtool on the PATH|@signtool@|signtool
both: osslsigncode first|@signtool@;@ossl@|osslsigncode
TABLE

# signtool of the Windows SDK, where the PATH has none: the newest version's, for x64.
kits="$WINEPREFIX/drive_c/Program Files (x86)/Windows Kits/10/bin"
for version in 10.0.19041.0 10.0.22621.0; do
  mkdir -p "$kits/$version/x64"
  cp "$build/tests/windows/standin-signtool/signtool.exe" "$kits/$version/x64/"
done
sign sdk "" password
rm -rf "$WINEPREFIX/drive_c/Program Files (x86)/Windows Kits"
printf '%-28s status %s\n' "signtool of the Windows SDK" "$status"
no_password_anywhere sdk
[ "$status" = 0 ] || disc_fail "signtool of the SDK: status $status: $(cat "$work/sdk.out")"
grep -q '^line .*Windows Kits\\10\\bin\\10.0.22621.0\\x64\\signtool.exe' "$AUTORUN_SIGN_RECORD" ||
  disc_fail "signtool of the SDK: not the newest version's: $(cat "$AUTORUN_SIGN_RECORD" 2>/dev/null)"
cmp -s "$work/sdk/autorun.exe" "$work/signed.exe" || disc_fail "signtool of the SDK: the medium's autorun.exe is not the signed one"

# Failures: a clear message, no medium, no password.
while IFS='|' read -r name path password_file message; do
  out=${name// /-}
  sign "$out" "$(folders "$path")" "$password_file"
  printf '%-28s status %s, %s\n' "$name" "$status" "$(grep -m 1 '^autorun-disc:' "$work/$out.out")"
  [ "$status" != 0 ] || disc_fail "$name: ended with 0"
  grep -qF "$message" "$work/$out.out" || disc_fail "$name: says: $(cat "$work/$out.out")"
  [ ! -e "$work/$out" ] || disc_fail "$name: a medium was left: $(ls -A "$work/$out")"
  no_password_anywhere "$out"
done <<'TABLE'
neither installed||password|neither osslsigncode nor signtool is installed
signtool, wrong password|@signtool@|wrong|the certificate cannot be read with this password
TABLE
disc_finish
