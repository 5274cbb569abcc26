#include "authoring/authenticode.h"

#include <cstdint>
#include <fstream>

#include "authoring/external_tool.h"
#include "platform/error.h"

namespace autorun {

namespace {

// PE/COFF offsets: the "PE\0\0" header's offset at 0x3C, the optional header 24 bytes after
// it, its data directories after 96 (PE32) or 112 (PE32+) bytes; the certificate table is
// directory 4, its "address" a file offset.
constexpr std::size_t kPeOffsetField = 0x3C;
constexpr std::size_t kOptionalHeader = 24;
constexpr std::uint16_t kPe32 = 0x10B;
constexpr std::uint16_t kPe32Plus = 0x20B;
constexpr std::uint32_t kCertificateDirectory = 4;

std::optional<std::uint32_t> Read(std::string_view bytes, std::size_t offset, unsigned size) {
    if (offset > bytes.size() || size > bytes.size() - offset) return std::nullopt;
    std::uint32_t value = 0;
    for (unsigned i = size; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}

std::optional<std::size_t> PeHeader(std::string_view bytes) {
    if (bytes.substr(0, 2) != "MZ") return std::nullopt;
    const auto pe = Read(bytes, kPeOffsetField, 4);
    if (!pe || *pe > bytes.size() || bytes.substr(*pe, 4) != std::string_view("PE\0\0", 4)) return std::nullopt;
    return *pe;
}

void CheckReadable(const std::string& path, const std::string& what) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Error("cannot read " + what + " " + path);
}

}  // namespace

bool IsWindowsProgram(std::string_view bytes) { return PeHeader(bytes).has_value(); }

bool HasAuthenticodeSignature(std::string_view program) {
    const auto pe = PeHeader(program);
    if (!pe) return false;
    const std::size_t optional = *pe + kOptionalHeader;
    const auto magic = Read(program, optional, 2);
    if (!magic || (*magic != kPe32 && *magic != kPe32Plus)) return false;
    const std::size_t directoryCountField = optional + (*magic == kPe32 ? 92 : 108);
    const auto directories = Read(program, directoryCountField, 4);
    if (!directories || *directories <= kCertificateDirectory) return false;
    const std::size_t entry = directoryCountField + 4 + 8 * kCertificateDirectory;
    const auto offset = Read(program, entry, 4), size = Read(program, entry + 4, 4);
    return offset && size && *size != 0 && *offset != 0 && *offset <= program.size() &&
           *size <= program.size() - *offset;
}

void SignWindowsProgram(const SigningRequest& request, const std::string& input, const std::string& output) {
    CheckReadable(request.pkcs12, "the certificate");
    CheckReadable(request.passwordFile, "the password file");
    std::vector<std::string> argv = {"osslsigncode", "sign", "-pkcs12", request.pkcs12, "-readpass",
                                     request.passwordFile, "-h", "sha256"};
    if (request.timestampUrl) argv.insert(argv.end(), {"-ts", *request.timestampUrl});
    argv.insert(argv.end(), {"-in", input, "-out", output});
    const ExternalToolRun run = RunExternalTool(argv, {"osslsigncode", "signs autorun.exe"});
    if (!run.succeeded) {
        throw Error("osslsigncode could not sign autorun.exe with " + request.pkcs12 + " (" + run.how + "):\n" +
                    OutputEnding(run.output));
    }
    std::ifstream in(output, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!HasAuthenticodeSignature(bytes)) throw Error("osslsigncode wrote autorun.exe without a signature");
}

}  // namespace autorun
