// record_args.exe: writes what it was started with to the file named by AUTORUN_RECORD, one
// line each: the command line as the system passed it, whether it has a console, then every
// argument; ends with the status given by AUTORUN_EXIT (a decimal number, default 0).
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (const char* path = std::getenv("AUTORUN_RECORD")) {
        if (std::FILE* out = std::fopen(path, "wb")) {
            std::fprintf(out, "%s\n%s\n", GetCommandLineA(), GetConsoleWindow() != nullptr ? "console" : "no console");
            for (int i = 1; i < argc; ++i) std::fprintf(out, "%s\n", argv[i]);
            std::fclose(out);
        }
    }
    const char* status = std::getenv("AUTORUN_EXIT");
    return status != nullptr ? static_cast<int>(std::strtoul(status, nullptr, 0)) : 0;
}
