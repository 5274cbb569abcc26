#pragma once
// Authenticode signatures of the Windows launcher: signing autorun.exe for a medium with the
// author's certificate (through osslsigncode), and telling whether a program carries one.
#include <optional>
#include <string>
#include <string_view>

namespace autorun {

struct SigningRequest {
    std::string pkcs12;        // the certificate and its private key (a PKCS#12 file, .p12 / .pfx)
    std::string passwordFile;  // its password: the file's first line (the file, never a command line; a FIFO will do)
    std::optional<std::string> timestampUrl;  // an RFC 3161 time-stamping server, if any
};

// Writes `output`, a signed copy of the Windows program `input` (SHA-256): `input` is only
// read. The password file is read once (a FIFO's single write is enough) and the password
// reaches osslsigncode through a pipe, never as a word of its command line or of the
// environment, and no message repeats it. Throws Error (osslsigncode
// missing, a file unreadable, a certificate or password it refuses, a server that does not
// answer); `output` may then hold a part, for the caller to throw away.
void SignWindowsProgram(const SigningRequest& request, const std::string& input, const std::string& output);

// True when the bytes are a Windows program (PE) whose certificate table holds a signature.
// False for an unsigned program and for bytes that are no Windows program at all.
bool HasAuthenticodeSignature(std::string_view program);

// True when the bytes are a Windows program that Windows would start (windows_program.h).
bool IsWindowsProgram(std::string_view bytes);

}  // namespace autorun
