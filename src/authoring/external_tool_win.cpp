// Running another program on Windows: CreateProcessW with a command line quoted word by word
// (no shell), the program found in the PATH, its
// output and errors through one pipe, its input from a pipe or the NUL device.
#include "authoring/external_tool.h"

#include <windows.h>

#include <memory>

#include "authoring/interruption.h"
#include "authoring/program_search_win.h"
#include "platform/wide_path_win.h"
#include "platform/error.h"
#include "platform/owned_handle_win.h"

namespace autorun {

namespace {

constexpr UINT kStoppedExitCode = 0xC000013A;  // as Ctrl+C ends a console program
constexpr DWORD kInterruptionLook = 50;        // ms between looks for an interruption

// A pipe whose `inherited` end (0 read, 1 write) the program gets.
struct Pipe {
    OwnedHandle read, write;
    Pipe(int inherited, const std::string& program) {
        SECURITY_ATTRIBUTES attributes{sizeof attributes, nullptr, FALSE};
        if (!CreatePipe(read.out(), write.out(), &attributes, 0)) {
            throw Error("cannot run " + program + ": " + SystemMessage(GetLastError()));
        }
        SetHandleInformation(inherited == 0 ? read.get() : write.get(), HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    }
};

std::wstring FindProgram(const std::string& name, const ExternalTool& tool) {
    if (auto program = FindProgramFile(name)) return *program;
    throw Error(name + " is not installed (Debian package " + tool.package + "); it " + tool.purpose);
}

std::unique_ptr<Pipe> InputPipe(const std::optional<std::string>& input, const std::string& program) {
    if (!input) return nullptr;
    if (input->size() > kExternalToolInputLimit) throw Error("cannot run " + program + ": its input is too long");
    auto pipe = std::make_unique<Pipe>(0, program);
    // Far less than a pipe holds: the write neither blocks nor comes short.
    DWORD wrote = 0;
    if (!input->empty() &&
        (!WriteFile(pipe->write.get(), input->data(), static_cast<DWORD>(input->size()), &wrote, nullptr) ||
         wrote != input->size())) {
        throw Error("cannot run " + program + ": " + SystemMessage(GetLastError()));
    }
    pipe->write.Close();
    return pipe;
}

HANDLE NullInput(const std::string& program) {
    SECURITY_ATTRIBUTES attributes{sizeof attributes, nullptr, TRUE};
    const HANDLE null =
        CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &attributes, OPEN_EXISTING, 0, nullptr);
    if (null == INVALID_HANDLE_VALUE) throw Error("cannot run " + program + ": " + SystemMessage(GetLastError()));
    return null;
}

// Stops the program when the command is interrupted, then unwinds.
void StopIfInterrupted(HANDLE process) {
    if (InterruptingSignal() == 0) return;
    TerminateProcess(process, kStoppedExitCode);
    WaitForSingleObject(process, INFINITE);
    ThrowIfInterrupted();
}

// What the program says until it closes its output, looking for an interruption meanwhile.
std::string ReadAll(HANDLE output, HANDLE process) {
    std::string text;
    char buffer[4096];
    for (;;) {
        StopIfInterrupted(process);
        DWORD available = 0;
        if (!PeekNamedPipe(output, nullptr, 0, nullptr, &available, nullptr)) return text;  // closed and empty
        if (available == 0) {
            Sleep(kInterruptionLook);
            continue;
        }
        DWORD got = 0;
        if (!ReadFile(output, buffer, available < sizeof buffer ? available : sizeof buffer, &got, nullptr) ||
            got == 0) {
            return text;
        }
        text.append(buffer, got);
    }
}

}  // namespace

ExternalToolRun RunExternalTool(const std::vector<std::string>& argv, const ExternalTool& tool,
                                const std::optional<std::string>& input) {
    const std::string& name = argv.at(0);
    const std::wstring program = FindProgram(name, tool);
    std::vector<std::wstring> arguments;
    for (std::size_t i = 1; i < argv.size(); ++i) arguments.push_back(Widen(argv[i]));
    std::wstring line = QuotedCommandLine(program, arguments);

    std::unique_ptr<Pipe> inputPipe = InputPipe(input, name);
    OwnedHandle nullInput(inputPipe ? nullptr : NullInput(name));
    Pipe output(1, name);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = inputPipe ? inputPipe->read.get() : nullInput.get();
    startup.hStdOutput = output.write.get();
    startup.hStdError = output.write.get();
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr,
                        &startup, &started)) {
        throw Error("cannot run " + name + ": " + SystemMessage(GetLastError()));
    }
    const OwnedHandle process(started.hProcess);
    CloseHandle(started.hThread);
    output.write.Close();
    inputPipe.reset();
    nullInput.Close();

    ExternalToolRun run;
    run.output = ReadAll(output.read.get(), process.get());
    WaitForSingleObject(process.get(), INFINITE);
    ThrowIfInterrupted();  // the program ended by the same Ctrl+C
    DWORD status = 1;
    GetExitCodeProcess(process.get(), &status);
    run.succeeded = status == 0;
    run.how = "exit status " + std::to_string(status);
    return run;
}

}  // namespace autorun
