#include "authoring/authenticode.h"

#include <filesystem>
#include <fstream>

#include "authoring/external_tool.h"
#include "authoring/signing_program.h"
#include "authoring/windows_program.h"
#include "platform/error.h"

namespace autorun {

namespace {

void CheckReadable(const std::string& path, const std::string& what) {
    std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
    if (!in) throw Error("cannot read " + what + " " + path);
}

// The password: the first line of the file, without its line end, read once. The file may be
// a FIFO whose writer writes it once: opened twice, the second open would wait for a writer
// that never comes. No message holds the password.
std::string ReadPassword(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(std::filesystem::u8path(path), ec))
        throw Error("cannot read the password file " + path + ": it is a folder");
    std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
    if (!in) throw Error("cannot read the password file " + path);
    std::string line;
    for (char c; line.size() < kExternalToolInputLimit && in.get(c) && c != '\n';) line += c;
    if (in.bad()) throw Error("cannot read the password file " + path);
    if (line.size() == kExternalToolInputLimit) {
        throw Error("the first line of the password file " + path + " is longer than osslsigncode reads (" +
                    std::to_string(kExternalToolInputLimit - 1) + " bytes)");
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

}  // namespace

bool IsWindowsProgram(std::string_view bytes) { return ReadWindowsProgramHeaders(bytes).fault.empty(); }

bool HasAuthenticodeSignature(std::string_view program) { return ReadWindowsProgramHeaders(program).signature; }

void SignWindowsProgram(const SigningRequest& request, const std::string& input, const std::string& output) {
    CheckReadable(request.pkcs12, "the certificate");
    const std::string password = ReadPassword(request.passwordFile);
    const SigningRun signing = RunSigningProgram(request, password, input, output);
    if (!signing.run.succeeded) {
        throw Error(signing.program + " could not sign autorun.exe with " + request.pkcs12 + " (" + signing.run.how +
                    "):\n" + OutputEnding(signing.run.output));
    }
    if (!ReadWindowsProgramFile(output).signature)
        throw Error(signing.program + " wrote autorun.exe without a signature");
}

}  // namespace autorun
