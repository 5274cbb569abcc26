// Stands in for a signing program (built as osslsigncode.exe and as signtool.exe): writes to
// the file AUTORUN_SIGN_RECORD the command line as the system passed it and what it found of
// what it was given, then "signs" by copying the signed program AUTORUN_SIGNED_PROGRAM to the
// output (osslsigncode's -out, signtool's last word). Lines of the record:
//   line <the command line>
//   password <what the file -readpass names held, mapped>  (osslsigncode)
//   certificate <size of the /f file>, key found|missing    (signtool: the /kc container)
// "signtool.exe check-key CONTAINER PROVIDER" prints whether that key container exists.
#include <windows.h>
#include <wincrypt.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string Narrow(const std::wstring& wide) {
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string text(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), static_cast<int>(wide.size()), text.data(), size, nullptr, nullptr);
    return text;
}

std::string ReadAll(const std::wstring& path) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "<cannot open: " + std::to_string(GetLastError()) + ">";
    std::string bytes;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
    CloseHandle(file);
    return bytes;
}

// As osslsigncode reads its password file on Windows: mapped into memory, so that what cannot
// be mapped (a pipe) is not read.
std::string ReadMapped(const std::wstring& path) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "<cannot open: " + std::to_string(GetLastError()) + ">";
    std::string bytes = "<cannot map: ";
    if (const HANDLE map = CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr)) {
        if (const void* view = MapViewOfFile(map, FILE_MAP_READ, 0, 0, 0)) {
            bytes.assign(static_cast<const char*>(view), GetFileSize(file, nullptr));
            UnmapViewOfFile(view);
        }
        CloseHandle(map);
    }
    if (bytes == "<cannot map: ") bytes += std::to_string(GetLastError()) + ">";
    CloseHandle(file);
    return bytes;
}

bool KeyExists(const std::wstring& container, const std::wstring& provider) {
    for (DWORD type : {PROV_RSA_FULL, PROV_RSA_AES}) {
        HCRYPTPROV key = 0;
        if (CryptAcquireContextW(&key, container.c_str(), provider.c_str(), type, 0)) {
            CryptReleaseContext(key, 0);
            return true;
        }
    }
    return false;
}

std::wstring After(const std::vector<std::wstring>& words, const wchar_t* option) {
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        if (words[i] == option) return words[i + 1];
    }
    return L"";
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::vector<std::wstring> words(argv + 1, argv + argc);
    if (words.size() == 3 && words[0] == L"check-key") {
        std::printf("%s\n", KeyExists(words[1], words[2]) ? "found" : "missing");
        return 0;
    }
    std::string record = "line " + Narrow(GetCommandLineW()) + "\n";
    std::wstring output;
    if (!After(words, L"-readpass").empty()) {
        record += "password " + ReadMapped(After(words, L"-readpass")) + "\n";
        output = After(words, L"-out");
    } else {
        const std::string certificate = ReadAll(After(words, L"/f"));
        record += "certificate " + std::to_string(certificate.size()) + ", key " +
                  (KeyExists(After(words, L"/kc"), After(words, L"/csp")) ? "found" : "missing") + "\n";
        if (!words.empty()) output = words.back();
    }
    if (const char* path = std::getenv("AUTORUN_SIGN_RECORD")) {
        std::ofstream(path, std::ios::binary | std::ios::app) << record;
    }
    const char* signed_program = std::getenv("AUTORUN_SIGNED_PROGRAM");
    if (signed_program == nullptr || output.empty()) return 2;
    std::ifstream in(signed_program, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const HANDLE out = CreateFileW(output.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (out == INVALID_HANDLE_VALUE) return 3;
    DWORD wrote = 0;
    const bool written =
        WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &wrote, nullptr) && wrote == bytes.size();
    CloseHandle(out);
    return written ? 0 : 3;
}
