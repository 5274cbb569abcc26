// The platform layer on the real Windows calls (run under Wine): the current directory at a
// drive root, the explorer command, the registry through values written with reg.exe,
// CreateProcessA with quoting, blanks, a new console and exit statuses, and the system's
// error texts.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/process/command_line.h"
#include "platform/process/process_launch.h"
#include "ui/win32/process_wait.h"
#include "platform/registry/registry.h"
#include "test_support.h"

namespace autorun {
namespace {

std::string HelperPath(const char* name) {
    char module[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, module, sizeof module);
    return (std::filesystem::path(module).parent_path() / name).string();
}

TEST(Files, ADriveRootIsTheDriveLetterAndColon) {
    test::ScopedCurrentDirectory inRoot("C:\\");
    EXPECT_EQ(ReturnCurrentDirectory(1252), "C:");
    EXPECT_TRUE(IsFilePresent(ReturnCurrentDirectory(1252) + "\\windows\\system32\\kernel32.dll", 1252));
    EXPECT_FALSE(IsFilePresent(ReturnCurrentDirectory(1252) + "\\windows", 1252));
}

TEST(ExplorerCommand, IsTheShellInTheSystemRoot) {
    // Wine reports a system of major version 6 or later, and its system root is C:\windows.
    EXPECT_EQ(PlatformExplorerCommand(), "C:\\windows\\explorer.exe");
}

// --- The registry ---------------------------------------------------------------------------

void RegAdd(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{"reg", "add"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    argv.push_back("/f");
    ASSERT_EQ(test::RunProgram(argv).status, 0);
}

std::string ErrorOf(const std::string& path, const std::string& name) {
    try {
        GetRegistryValue(path, name, 1252);
    } catch (const Error& error) {
        return error.what();
    }
    return "";
}

TEST(Registry, ValuesOfEveryTypeThroughTheRealRegistry) {
    const std::string key = "HKEY_CURRENT_USER\\Software\\AutorunTest\\Types";
    RegAdd({key, "/v", "Text", "/t", "REG_SZ", "/d", "C:\\Java"});
    RegAdd({key, "/v", "Expand", "/t", "REG_EXPAND_SZ", "/d", "%SystemRoot%\\java"});
    RegAdd({key, "/v", "Number", "/t", "REG_DWORD", "/d", "1"});
    RegAdd({key, "/v", "Bytes", "/t", "REG_BINARY", "/d", "0102"});
    RegAdd({key, "/v", "List", "/t", "REG_MULTI_SZ", "/d", "a\\0b"});
    RegAdd({key, "/v", "Empty", "/t", "REG_BINARY", "/d", ""});
    EXPECT_EQ(GetRegistryValue(key, "Text", 1252), "C:\\Java");
    EXPECT_EQ(GetRegistryValue(key, "text", 1252), "C:\\Java");              // value names ignore case
    EXPECT_EQ(GetRegistryValue(key, "Expand", 1252), "%SystemRoot%\\java");  // not expanded
    EXPECT_EQ(GetRegistryValue(key, "Empty", 1252), "");                     // size 0, whatever the type
    EXPECT_EQ(GetRegistryValue(key, "Missing", 1252), "");
    EXPECT_EQ(GetRegistryValue(key + "\\NoSuchKey", "Text", 1252), "");
    for (const char* name : {"Number", "Bytes", "List"}) {
        EXPECT_EQ(ErrorOf(key, name), std::string("Invalid data type for '") + name + "'");
    }
    // A root name that is not exact reads below HKEY_CURRENT_USER.
    EXPECT_EQ(GetRegistryValue("hkey_current_user\\Software\\AutorunTest\\Types", "Text", 1252), "C:\\Java");
    // Any first part is a root name and removed: this reads HKEY_CURRENT_USER\AutorunTest\Types.
    EXPECT_EQ(GetRegistryValue("Software\\AutorunTest\\Types", "Text", 1252), "");
}

// Read access is enough below HKEY_LOCAL_MACHINE, and the 32-bit view is the one read.
TEST(Registry, TheMachineKeyIsReadInTheThirtyTwoBitView) {
    const std::string key = "HKEY_LOCAL_MACHINE\\SOFTWARE\\AutorunTest\\JDK";
    RegAdd({key, "/v", "PathName", "/t", "REG_SZ", "/d", "C:\\Java32", "/reg:32"});
    RegAdd({key, "/v", "Only64", "/t", "REG_SZ", "/d", "C:\\Java64", "/reg:64"});
    EXPECT_EQ(GetRegistryValue(key, "PathName", 1252), "C:\\Java32");
    EXPECT_EQ(GetRegistryValue(key, "Only64", 1252), "");
}

// --- Processes ------------------------------------------------------------------------------

class Launch : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir_ / "My Disc");
        program_ = dir_ / "My Disc/record_args.exe";
        std::filesystem::copy_file(HelperPath("record_args.exe"), program_);
        SetEnvironmentVariableA("AUTORUN_RECORD", (dir_ / "record.txt").c_str());
    }
    void TearDown() override {
        SetEnvironmentVariableA("AUTORUN_RECORD", nullptr);
        SetEnvironmentVariableA("AUTORUN_EXIT", nullptr);
    }
    // Starts and waits; gives the lines the program recorded.
    std::vector<std::string> Run(const std::string& commandLine, LaunchMode mode = LaunchMode::Normal) {
        std::filesystem::remove(dir_ / "record.txt");
        StartResult start = StartProcess(commandLine, mode, 1252);
        EXPECT_TRUE(start.started) << commandLine << ": error " << start.error;
        WaitForExit(start.child);
        std::ifstream in(dir_ / "record.txt");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    test::TempDir dir_;
    std::string program_;
};

TEST_F(Launch, TheSystemSplitsTheCommandLine) {
    const struct {
        std::string line;
        std::vector<std::string> arguments;
    } cases[] = {
        {"\"" + program_ + "\" -s \"x y\"", {"-s", "x y"}},
        {program_ + " -s", {"-s"}},  // an unquoted path with a blank, as CreateProcess finds it
        {program_, {}},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> lines = Run(c.line);
        ASSERT_GE(lines.size(), 2u) << c.line;
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end()), c.arguments) << c.line;
    }
}

TEST_F(Launch, ALongCommandLineIsPassedWhole) {
    const std::string line = "\"" + program_ + "\" " + std::string(600, 'x');
    const std::vector<std::string> lines = Run(line);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], std::string(600, 'x'));
}

TEST_F(Launch, OnlyConsoleModeGivesTheProgramAConsole) {
    // The test runs without a console of its own, so a normal launch has none either.
    ASSERT_EQ(GetConsoleWindow(), nullptr);
    EXPECT_EQ(Run("\"" + program_ + "\"").at(1), "no console");
    EXPECT_EQ(Run("\"" + program_ + "\"", LaunchMode::Console).at(1), "console");
}

TEST_F(Launch, AnyExitStatusIsStarted) {
    for (const char* status : {"0", "3", "0xFFFFFFFF"}) {
        SetEnvironmentVariableA("AUTORUN_EXIT", status);
        StartResult start = StartProcess("\"" + program_ + "\"", LaunchMode::Normal, 1252);
        EXPECT_TRUE(start.started) << status;
        EXPECT_EQ(start.error, 0);
        WaitForChildPainting(start.child);
        EXPECT_EQ(start.child.handle, -1);
    }
}

TEST(LaunchFailure, AMissingProgramOrAnEmptyLineIsNotStarted) {
    const StartResult missingFile = StartProcess("C:\\windows\\no-such-setup.exe", LaunchMode::Normal, 1252);
    EXPECT_FALSE(missingFile.started);
    EXPECT_EQ(missingFile.error, 2);  // ERROR_FILE_NOT_FOUND
    EXPECT_FALSE(StartProcess("", LaunchMode::Normal, 1252).started);
}

TEST(SysErrorMessage, IsTheSystemTextWithoutItsLineEndAndFullStop) {
    char raw[512] = {};
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, 2, 0, raw, sizeof raw, nullptr);
    const std::string text = SysErrorMessage(2);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(std::string(raw).rfind(text, 0), 0u) << raw;
    for (char last : {'.', '\n', '\r', ' '}) EXPECT_NE(text.back(), last);
}

}  // namespace
}  // namespace autorun
