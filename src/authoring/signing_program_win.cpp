// On Windows autorun.exe is signed by osslsigncode where it is on the PATH, else by the Windows
// SDK's signtool. Neither gets the password on its command line:
// - osslsigncode reads it from the file -readpass names, which it maps into memory (so no pipe
//   will do): a file beside its output that only this user can read, overwritten and removed
//   when it has ended (password_file_win.h); an empty password needs no file;
// - signtool takes a password only as a word of its command line, so it gets none: the
//   certificate's key is put into a key container of the user's for the signing (the password
//   used here, in this process), signtool is named the container, and the container is removed
//   again afterwards.
#include "authoring/signing_program.h"

#include <windows.h>
#include <wincrypt.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "authoring/new_file.h"
#include "authoring/password_file_win.h"
#include "authoring/program_search_win.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/wide_path_win.h"

namespace autorun {

namespace {

namespace fs = std::filesystem;

const ExternalTool kSigntool = {"the Windows SDK's signing tools", "signs autorun.exe"};

// signtool where the PATH has none: the Windows SDK's, for this machine's processor, the
// newest version first.
std::optional<std::string> SdkSigntool() {
    std::vector<fs::path> found;
    for (const wchar_t* variable : {L"ProgramFiles(x86)", L"ProgramFiles"}) {
        wchar_t value[MAX_PATH];
        const DWORD length = GetEnvironmentVariableW(variable, value, MAX_PATH);
        if (length == 0 || length >= MAX_PATH) continue;
        for (const char* kit : {"10", "8.1"}) {
            const fs::path bin = fs::path(value) / "Windows Kits" / kit / "bin";
            std::error_code error;
            std::vector<fs::path> versions;
            for (const auto& entry : fs::directory_iterator(bin, error)) versions.push_back(entry.path());
            std::sort(versions.rbegin(), versions.rend());
            versions.push_back(bin);
            for (const fs::path& folder : versions) {
                const fs::path program = folder / "x64" / "signtool.exe";
                if (fs::is_regular_file(program, error)) found.push_back(program);
            }
        }
    }
    if (found.empty()) return std::nullopt;
    return Narrow(found.front().wstring());
}

std::optional<std::string> FindSigntool() {
    if (FindProgramFile("signtool")) return "signtool";
    return SdkSigntool();
}

// The certificate and its key from a PKCS#12 file, the key in a new key container of the
// user's while this lives.
class ImportedCertificate {
public:
    ImportedCertificate(const std::string& pkcs12, const std::string& password) {
        const auto bytes = ReadFileBytes(pkcs12);
        if (!bytes) throw Error("cannot read the certificate " + pkcs12);
        CRYPT_DATA_BLOB blob{static_cast<DWORD>(bytes->size()),
                             reinterpret_cast<BYTE*>(const_cast<char*>(bytes->data()))};
        std::wstring widePassword = Widen(password);
        store_ = PFXImportCertStore(&blob, widePassword.c_str(), CRYPT_USER_KEYSET);
        const DWORD error = GetLastError();
        SecureZeroMemory(widePassword.data(), widePassword.size() * sizeof(wchar_t));
        if (store_ == nullptr) {
            throw Error("signtool could not sign autorun.exe with " + pkcs12 +
                        " (the certificate cannot be read with this password" +
                        (error != 0 ? ": " + SystemMessage(error) : std::string()) + ")");
        }
        for (PCCERT_CONTEXT certificate = nullptr;
             (certificate = CertEnumCertificatesInStore(store_, certificate)) != nullptr;) {
            DWORD size = 0;
            if (!CertGetCertificateContextProperty(certificate, CERT_KEY_PROV_INFO_PROP_ID, nullptr, &size)) continue;
            std::string info(size, '\0');
            if (!CertGetCertificateContextProperty(certificate, CERT_KEY_PROV_INFO_PROP_ID, info.data(), &size))
                continue;
            const auto* key = reinterpret_cast<const CRYPT_KEY_PROV_INFO*>(info.data());
            container_ = key->pwszContainerName ? key->pwszContainerName : L"";
            provider_ = key->pwszProvName ? key->pwszProvName : L"";
            providerType_ = key->dwProvType;
            der_.assign(reinterpret_cast<const char*>(certificate->pbCertEncoded), certificate->cbCertEncoded);
            CertFreeCertificateContext(certificate);
            break;
        }
        if (der_.empty()) {
            Release();
            throw Error("signtool could not sign autorun.exe with " + pkcs12 +
                        " (it holds no certificate with its key)");
        }
    }
    ~ImportedCertificate() { Release(); }
    ImportedCertificate(const ImportedCertificate&) = delete;
    ImportedCertificate& operator=(const ImportedCertificate&) = delete;

    const std::string& Der() const { return der_; }
    std::string Container() const { return Narrow(container_); }
    std::string Provider() const { return Narrow(provider_); }

private:
    void Release() {
        if (!container_.empty()) {
            HCRYPTPROV removed = 0;
            CryptAcquireContextW(&removed, container_.c_str(), provider_.empty() ? nullptr : provider_.c_str(),
                                 providerType_, CRYPT_DELETEKEYSET);
            container_.clear();
        }
        if (store_ != nullptr) CertCloseStore(store_, 0);
        store_ = nullptr;
    }

    HCERTSTORE store_ = nullptr;
    std::wstring container_, provider_;
    DWORD providerType_ = 0;
    std::string der_;
};

SigningRun RunOsslsigncode(const SigningRequest& request, const std::string& password, const std::string& input,
                           const std::string& output) {
    std::optional<PasswordFile> passwordFile;
    std::vector<std::string> argv = {"osslsigncode", "sign", "-pkcs12", request.pkcs12, "-h", "sha256"};
    if (!password.empty()) {
        passwordFile.emplace(output + ".password", password);
        argv.insert(argv.end(), {"-readpass", passwordFile->Path()});
    }
    if (request.timestampUrl) argv.insert(argv.end(), {"-ts", *request.timestampUrl});
    argv.insert(argv.end(), {"-in", input, "-out", output});
    return {"osslsigncode", RunExternalTool(argv, {"osslsigncode", "signs autorun.exe"})};
}

// signtool signs a file in place: `output` is a copy of `input`, signed there.
SigningRun RunSigntool(const std::string& signtool, const SigningRequest& request, const std::string& password,
                       const std::string& input, const std::string& output) {
    const ImportedCertificate certificate(request.pkcs12, password);
    const auto program = ReadFileBytes(input);
    if (!program) throw Error("cannot read " + input);
    const std::string certificateFile = output + ".cer";
    WriteNewFile(output, *program, 0644);
    WriteNewFile(certificateFile, certificate.Der(), 0644);
    std::vector<std::string> argv = {signtool, "sign",
                                     "/fd",    "sha256",
                                     "/f",     certificateFile,
                                     "/csp",   certificate.Provider(),
                                     "/kc",    certificate.Container()};
    if (request.timestampUrl) argv.insert(argv.end(), {"/tr", *request.timestampUrl, "/td", "sha256"});
    argv.push_back(output);
    SigningRun run{"signtool", {}};
    try {
        run.run = RunExternalTool(argv, kSigntool);
    } catch (...) {
        DeleteFileW(WidePath(certificateFile).c_str());
        throw;
    }
    DeleteFileW(WidePath(certificateFile).c_str());
    return run;
}

}  // namespace

SigningRun RunSigningProgram(const SigningRequest& request, const std::string& password, const std::string& input,
                             const std::string& output) {
    if (FindProgramFile("osslsigncode")) return RunOsslsigncode(request, password, input, output);
    if (const auto signtool = FindSigntool()) return RunSigntool(*signtool, request, password, input, output);
    throw Error(
        "cannot sign autorun.exe: neither osslsigncode nor signtool is installed (osslsigncode.exe on the PATH, "
        "or signtool.exe of the Windows SDK)");
}

}  // namespace autorun
