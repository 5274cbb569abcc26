// Starting programs from command lines, with real processes: small scripts write down the
// directory, environment mark and arguments they were started with, and the tests compare.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "actions/action_line.h"
#include "platform/process/command_line.h"
#include "platform/process/process_launch.h"
#include "platform/process/process_wait_posix.h"
#include "test_support.h"

namespace autorun {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

// Sets environment variables for one scope (nullopt removes one) and restores them afterwards.
class ScopedEnvironment {
public:
    // Notes the old value before changing it and returns the object, so that calls can be chained.
    // Each call adds an entry, also when the same name is set again.
    ScopedEnvironment& Set(const char* name, std::optional<std::string> value) {
        const char* old = std::getenv(name);
        // The text is copied because the pointer from getenv may no longer be valid once setenv or
        // unsetenv has run.
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
        return *this;
    }
    ~ScopedEnvironment() {
        // Backwards, so that the oldest value of a name is written last. With PATH set twice the
        // entries are the original and the first replacement; undoing them forwards would leave
        // the replacement in place for later tests.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) setenv(it->first.c_str(), it->second->c_str(), 1);
            else unsetenv(it->first.c_str());
        }
    }

private:
    // One entry for each Set call: the name and the value before it, nullopt if the variable did
    // not exist.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// What a recording script wrote down about its start.
struct Record {
    std::string directory;
    std::string mark;     // $AUTORUN_LAUNCH_MARK
    std::string program;  // $0: the file the system ran
    std::vector<std::string> arguments;
};

// Reads in binary, since a record holds NUL bytes. A file that cannot be opened gives an empty
// string.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class ProcessLaunch : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return dir_ / name; }
    std::string RecordPath() const { return dir_ / "record"; }

    // The mode is set by chmod after the text is written: the umask then has no say in it, and a
    // script can end up read-only (0400) although it was just filled.
    void WriteScript(const std::string& path, const std::string& text, mode_t mode = 0755) const {
        test::WriteFile(path, text);
        chmod(path.c_str(), mode);
    }

    // A script that records its start into the one record file of the test.
    std::string WriteRecorder(const std::string& path, mode_t mode = 0755,
                              const std::string& firstLine = "#!/bin/sh") const {
        // Fields end in a NUL byte, so blanks, line ends and empty arguments survive. The order is
        // directory, mark, $0, arguments, as TakeRecord reads it; "${AUTORUN_LAUNCH_MARK-}" gives
        // an empty field when the variable is not set, which keeps the positions fixed. The
        // record's path is written into the script, so it does not depend on the directory the
        // script is started in.
        WriteScript(path,
                    firstLine +
                        "\n{ printf '%s\\0' \"$(pwd)\" \"${AUTORUN_LAUNCH_MARK-}\" \"$0\"\n"
                        "  for a in \"$@\"; do printf '%s\\0' \"$a\"; done; } > '" +
                        RecordPath() + "'\n",
                    mode);
        return path;
    }

    // A script that waits until the file `go` exists (at most ten seconds), then exits.
    std::string WriteWaiter(const std::string& go) const {
        const std::string path = Path("waiter");
        // The ".running" file is made first and is the sign WaitUntilRunning looks for. The loop
        // gives up after 200 rounds of 0.05 seconds, so a test that ends early leaves no script
        // behind for good.
        WriteScript(path, "#!/bin/sh\n: > '" + go + ".running'\nn=0\nwhile [ ! -e '" + go +
                              "' ] && [ $n -lt 200 ]; do sleep 0.05; n=$((n+1)); done\n");
        return path;
    }

    // Waits until the waiter runs its own program: before that the child may still be in the
    // middle of starting (all signals blocked, descriptors not yet closed on exec).
    static void WaitUntilRunning(const std::string& go) {
        // Looks 400 times, 25 ms apart, so ten seconds at most. The assertion leaves just this
        // function; the calling test goes on after a failure.
        for (int i = 0; i < 400 && !fs::exists(go + ".running"); ++i) usleep(25000);
        ASSERT_TRUE(fs::exists(go + ".running")) << "the waiter did not start";
    }

    // Reads the record and removes it, so that the next call cannot take an old start for a new
    // one. nullopt means that no recorder ran or that its record is incomplete. Call it after the
    // program has ended, or the file may be half written.
    std::optional<Record> TakeRecord() const {
        if (!fs::exists(RecordPath())) return std::nullopt;
        const std::string bytes = ReadAll(RecordPath());
        fs::remove(RecordPath());
        std::vector<std::string> fields;
        std::size_t begin = 0;
        // Each NUL closes one field: "a", NUL, NUL gives "a" and an empty field. Bytes after the
        // last NUL would be dropped.
        for (std::size_t end; (end = bytes.find('\0', begin)) != std::string::npos; begin = end + 1) {
            fields.push_back(bytes.substr(begin, end - begin));
        }
        // Directory, mark and $0 are written on each start, so fewer than three fields is no whole
        // record, and begin() + 3 below would run past the end.
        if (fields.size() < 3) return std::nullopt;
        return Record{fields[0], fields[1], fields[2], std::vector<std::string>(fields.begin() + 3, fields.end())};
    }

    // Starts the line and waits for the program to end.
    static StartResult Launch(const std::string& commandLine, LaunchMode mode = LaunchMode::Normal) {
        // Because of the wait the record is complete when this returns, but result.child no longer
        // names a process. Tests that need the running child or its id call StartProcess
        // themselves. In console mode it is the terminal that is waited for.
        StartResult result = StartProcess(commandLine, mode, 1252);
        if (result.started) WaitForExit(result.child);
        return result;
    }

    // Each test gets a fixture of its own, and with it its own directory and record file.
    TempDir dir_;
};

TEST(CommandLineToArgv, SplitsGroupsAndTurnsBackslashes) {
    struct Case {
        std::string line;
        std::vector<std::string> words;
    };
    // The case with a NUL passes its length, 8, because a plain literal would end at the NUL; the
    // line counts up to there. In the case of a word "a" followed by three quotes, the first two
    // of them give one quote inside the word and the third closes it: a".
    const Case cases[] = {
        {"", {}},
        {" \t ", {}},
        {"prog", {"prog"}},
        {"prog a b c", {"prog", "a", "b", "c"}},
        {"  prog\t a\t\tb  ", {"prog", "a", "b"}},
        {"prog \"a b\" c", {"prog", "a b", "c"}},
        {"prog a\"b c\"d", {"prog", "ab cd"}},
        {"prog \"\" x", {"prog", "", "x"}},
        {"prog \"open ended", {"prog", "open ended"}},
        {"prog --flag=\"1 2\" /s", {"prog", "--flag=1 2", "/s"}},
        {"D:\\bin\\install.bat x\\y\\\\z", {"D:/bin/install.bat", "x/y//z"}},
        {"\"C:\\My Disc\\setup.exe\" -s", {"C:/My Disc/setup.exe", "-s"}},
        {std::string("prog a\0b", 8), {"prog", "a"}},
        // Inside quotes two double quotes are one that belongs to the word.
        {"\"/media/a\"\"b c\\s.sh\" x", {"/media/a\"b c/s.sh", "x"}},
        {"prog \"\"\"\" \"a\"\"\"", {"prog", "\"", "a\""}},
        {"prog \"\"\"\"\"\"", {"prog", "\"\""}},
    };
    for (const Case& c : cases) EXPECT_EQ(CommandLineToArgv(c.line), c.words) << c.line;
}

// An unquoted first word may be the start of a path with blanks, so each longer prefix is offered
// as the program, shortest first, with the remaining words as arguments. Blanks inside a prefix
// are kept as written ("a  b"), and a word that contains a quote ends the growth: a b "c d" e
// offers "a" and "a b" and no more.
TEST(ProgramReadings, TryLongerPrefixesOnlyForAnUnquotedFirstWord) {
    struct Case {
        std::string line;
        std::vector<std::pair<std::string, std::vector<std::string>>> readings;
    };
    const Case cases[] = {
        {"", {}},
        {"prog", {{"prog", {}}}},
        {"a b c", {{"a", {"b", "c"}}, {"a b", {"c"}}, {"a b c", {}}}},
        {"  a  b  ", {{"a", {"b"}}, {"a  b", {}}}},
        {"a\\My Disc\\s.sh -s", {{"a/My", {"Disc/s.sh", "-s"}}, {"a/My Disc/s.sh", {"-s"}}, {"a/My Disc/s.sh -s", {}}}},
        {"a b \"c d\" e", {{"a", {"b", "c d", "e"}}, {"a b", {"c d", "e"}}}},
        {"a b\"c d\"", {{"a", {"bc d"}}}},
        {"\"a b\" c", {{"a b", {"c"}}}},
        {"a\"b c\" d", {{"ab c", {"d"}}}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::string, std::vector<std::string>>> readings;
        VisitProgramReadings(c.line, [&](const ProgramReading& reading) {
            readings.emplace_back(reading.program, ArgumentsOf(c.line, reading));
            // Returning false asks for the next reading, so all of them are collected in order.
            return false;
        });
        EXPECT_EQ(readings, c.readings) << c.line;
    }
}

// A line of many words offers prefixes only up to the longest path, and stops when told.
TEST(ProgramReadings, StopAtTheLongestPathAndWhenFound) {
    std::string line;
    for (int i = 0; i < 20000; ++i) line += "ab ";
    std::size_t count = 0, longest = 0;
    VisitProgramReadings(line, [&](const ProgramReading& reading) {
        ++count;
        longest = std::max(longest, reading.program.size());
        return false;
    });
    EXPECT_LE(longest, kLongestProgramPath);
    EXPECT_EQ(count, kLongestProgramPath / 3);  // "ab", "ab ab", ...: 3k - 1 bytes for k words
    std::size_t visited = 0;
    // A visitor that returns true ends the search, and the call returns true. "ab ab" is the
    // second reading, hence two visits out of the many possible.
    EXPECT_TRUE(VisitProgramReadings(line, [&](const ProgramReading& reading) {
        ++visited;
        return reading.program == "ab ab";
    }));
    EXPECT_EQ(visited, 2u);
}

TEST_F(ProcessLaunch, GivesTheProgramItsWordsDirectoryAndEnvironment) {
    const std::string recorder = WriteRecorder(Path("rec"));
    // The same path written with backslashes must lead to the same file, so the checks below
    // compare it with the plain recorder path.
    std::string backslashed = recorder;
    for (char& c : backslashed) c = c == '/' ? '\\' : c;
    struct Case {
        std::string line;
        std::vector<std::string> arguments;
    };
    // The line with $HOME, *, | and > has to arrive word for word: no shell may expand it, pipe it
    // or redirect it.
    const Case cases[] = {
        {recorder, {}},
        {recorder + " a b c", {"a", "b", "c"}},
        {recorder + " \"a b\" c", {"a b", "c"}},
        {recorder + "\ta\t\tb ", {"a", "b"}},
        {recorder + " x\\y\\\\z", {"x/y//z"}},
        {recorder + " a\"b c\"d", {"ab cd"}},
        {recorder + " \"\" x", {"", "x"}},
        {recorder + " \"open ended", {"open ended"}},
        {recorder + " $HOME * ; | `id` > out", {"$HOME", "*", ";", "|", "`id`", ">", "out"}},
        {"\"" + recorder + "\" /s", {"/s"}},
        {backslashed + " /s", {"/s"}},
    };
    // A directory other than the script's own, so that the record shows the launcher's current
    // directory being inherited and not the program's folder being used.
    fs::create_directories(Path("work"));
    const test::ScopedCurrentDirectory inWork(Path("work"));
    ScopedEnvironment environment;
    environment.Set("AUTORUN_LAUNCH_MARK", "inherited");
    for (const Case& c : cases) {
        const StartResult result = Launch(c.line);
        ASSERT_TRUE(result.started) << c.line << ": " << SysErrorMessage(result.error);
        const std::optional<Record> record = TakeRecord();
        ASSERT_TRUE(record) << c.line;
        EXPECT_EQ(record->directory, Path("work")) << c.line;
        EXPECT_EQ(record->mark, "inherited") << c.line;
        EXPECT_EQ(record->program, recorder) << c.line;
        EXPECT_EQ(record->arguments, c.arguments) << c.line;
        EXPECT_EQ(result.program, recorder);
        // Without an argv[0] the begin() + 1 in the next check would run past the end, so the test
        // stops here first.
        ASSERT_FALSE(result.argv.empty());
        EXPECT_EQ(std::vector<std::string>(result.argv.begin() + 1, result.argv.end()), c.arguments) << c.line;
    }
    // A shell would have taken "> out" as a redirection and made this file in the current
    // directory.
    EXPECT_FALSE(fs::exists(Path("work/out"))) << "no shell saw the line";
}

// A medium folder whose name holds a blank and a double quote, with programs planted where a
// line cut at the blank or the quote would lead: the command on the medium still starts.
TEST_F(ProcessLaunch, StartsTheCommandOnAMediumInAnyFolder) {
    const std::string medium = Path("sp ace\" q");
    const std::string program = WriteRecorder(medium + "/setup/install.sh");
    // The decoys stand where a wrong cut leads: at the first blank the path ends in "sp", at the
    // quote in "sp ace". Either one leaves the file decoy-ran when it is run.
    WriteScript(Path("sp"), "#!/bin/sh\ntouch '" + Path("decoy-ran") + "'\n");
    WriteScript(Path("sp ace"), "#!/bin/sh\ntouch '" + Path("decoy-ran") + "'\n");
    // Both ways of making a line are tried, the medium's folder put before a relative command and
    // $PWD expanded in an action. Each must keep the folder in one piece and still leave "-x" and
    // "disk1.id" as separate words.
    for (const std::string& line :
         {MediumCommandLine(medium, "setup/install.sh -x", "disk1.id"),
          ExpandActionTokens("$PWD\\setup\\install.sh -x disk1.id", ActionPlaces{medium, "J", ""})}) {
        const StartResult result = Launch(line);
        ASSERT_TRUE(result.started) << line << ": " << SysErrorMessage(result.error);
        const std::optional<Record> record = TakeRecord();
        ASSERT_TRUE(record) << line;
        EXPECT_EQ(record->program, program) << line;
        EXPECT_EQ(record->arguments, (std::vector<std::string>{"-x", "disk1.id"})) << line;
    }
    EXPECT_FALSE(fs::exists(Path("decoy-ran")));
}

TEST_F(ProcessLaunch, FindsAProgramPathWithBlanksAsWindowsDoes) {
    fs::create_directories(Path("My"));  // a directory is no program: the search goes on
    const std::string inDisc = WriteRecorder(Path("My Disc/rec.sh"));
    // "a b" and "a b c" both exist while "a" does not. For "a b c d" the reading "a" fails and "a
    // b" is found, which leaves "c" and "d" as arguments.
    const std::string shorter = WriteRecorder(Path("a b"));
    WriteRecorder(Path("a b c"));
    struct Case {
        std::string line;
        std::string program;
        std::vector<std::string> arguments;
    };
    const Case cases[] = {
        {Path("My Disc\\rec.sh -s"), inDisc, {"-s"}},
        {Path("My Disc/rec.sh"), inDisc, {}},
        {Path("My Disc/rec.sh \"x y\" z"), inDisc, {"x y", "z"}},
        {"\"" + Path("My Disc/rec.sh") + "\" -s \"x y\"", inDisc, {"-s", "x y"}},
        {Path("a b c d"), shorter, {"c", "d"}},  // the shortest prefix that names a file wins
    };
    for (const Case& c : cases) {
        const StartResult result = Launch(c.line);
        ASSERT_TRUE(result.started) << c.line << ": " << SysErrorMessage(result.error);
        const std::optional<Record> record = TakeRecord();
        ASSERT_TRUE(record) << c.line;
        EXPECT_EQ(record->program, c.program) << c.line;
        EXPECT_EQ(record->arguments, c.arguments) << c.line;
    }
    // In the last line the quoted path is followed directly by x, so both form one word, My
    // Disc/rec.shx, which does not exist. In the second the directory "My" is passed over and no
    // longer prefix names a file.
    for (const std::string& missing :
         {Path("No Such/rec.sh -s"), Path("My Disc\\missing.sh -s"), "\"" + Path("My") + " Disc/rec.sh\"x"}) {
        const StartResult result = Launch(missing);
        EXPECT_FALSE(result.started) << missing;
        EXPECT_EQ(result.error, ENOENT) << missing;
    }
}

TEST_F(ProcessLaunch, SearchesAWordWithoutSlashInPath) {
    WriteRecorder(Path("bin1/recorder"), 0644);  // found first, but may not be executed
    const std::string executable = WriteRecorder(Path("bin2/recorder"));
    ScopedEnvironment environment;
    // The file in bin1 comes first in the search but lacks the execute permission; the search must
    // go on to bin2 instead of ending there.
    environment.Set("PATH", Path("bin1") + ":" + Path("bin2"));

    const StartResult result = Launch("recorder a \"b c\"");
    ASSERT_TRUE(result.started) << SysErrorMessage(result.error);
    const std::optional<Record> record = TakeRecord();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->program, executable);
    EXPECT_EQ(record->arguments, (std::vector<std::string>{"a", "b c"}));

    EXPECT_EQ(Launch("no-such-program-anywhere x").error, ENOENT);
    // Now the file without permission is the sole match. The error is EACCES and not ENOENT,
    // because something of that name was found. A script named by its path is treated differently
    // and runs through its interpreter.
    environment.Set("PATH", Path("bin1"));
    const StartResult onlyUnexecutable = Launch("recorder");
    EXPECT_FALSE(onlyUnexecutable.started);
    EXPECT_EQ(onlyUnexecutable.error, EACCES) << "as execvp reports it";
}

// Builds lines of exactly 512 and 2000 bytes out of numbered words, so that a cut, a lost word or
// a changed order would show in the comparison.
TEST_F(ProcessLaunch, PassesLongCommandLinesWhole) {
    const std::string recorder = WriteRecorder(Path("rec"));
    for (const std::size_t length : {std::size_t{512}, std::size_t{2000}}) {
        std::string line = recorder;
        std::vector<std::string> arguments;
        for (int n = 0; line.size() < length; ++n) {
            std::string word = "w" + std::to_string(n) + std::string(6, 'x');
            // Shortens the last word to what is left after the blank before it: with 5 bytes to go
            // it keeps 4. The loop condition leaves at least one byte, so the subtraction cannot
            // wrap around.
            word.resize(std::min(word.size(), length - line.size() - 1));
            if (word.empty()) word = "y";  // only one character left: it becomes part of a word
            line += " " + word;
            arguments.push_back(word);
        }
        if (line.size() > length) {  // the last word took the blank and one character too many
            line.pop_back();
            arguments.back().pop_back();
        }
        ASSERT_EQ(line.size(), length);
        ASSERT_TRUE(Launch(line).started);
        const std::optional<Record> record = TakeRecord();
        ASSERT_TRUE(record);
        EXPECT_EQ(record->arguments, arguments) << length;
    }
}

// Whether a program was started does not depend on how it ends: exit codes other than 0 and death
// by a signal still count as started, with error 0.
TEST_F(ProcessLaunch, AnyEndOfAStartedProgramIsStarted) {
    for (const char* body : {"exit 255", "exit 1", "kill -9 $$", "kill -TERM $$"}) {
        const std::string script = Path("ending");
        WriteScript(script, std::string("#!/bin/sh\n") + body + "\n");
        StartResult result = StartProcess(script, LaunchMode::Normal, 1252);
        ASSERT_TRUE(result.started) << body;
        EXPECT_EQ(result.error, 0) << body;
        // WaitForExit sets the id to -1, so the number is kept here for the waitpid check below.
        const pid_t pid = static_cast<pid_t>(result.child.id);
        WaitForExit(result.child);
        EXPECT_EQ(result.child.id, -1);
        EXPECT_EQ(result.child.handle, -1);
        // Fails with ECHILD because the child has already been collected: the wait leaves no
        // zombie behind.
        EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), -1) << body << ": the child is reaped";
        EXPECT_EQ(errno, ECHILD);
    }
}

TEST_F(ProcessLaunch, NotStartedWithTheSystemsError) {
    fs::create_directories(Path("folder"));
    // The mode selects the way taken. Without execute permission the first line is examined for an
    // interpreter; with 0755 the file goes to the system as it is, which refuses plain words with
    // ENOEXEC.
    WriteScript(Path("no-x-text"), "just words, no program\n", 0644);
    WriteScript(Path("no-interpreter"), "#!/no/such/interpreter\n", 0400);
    WriteScript(Path("empty-interpreter"), "#!  \nexit 0\n", 0400);
    WriteScript(Path("not-a-program"), "just words\n", 0755);
    struct Case {
        std::string line;
        int error;
    };
    // A folder as the whole line gives EACCES, since the name exists but is no program. A named
    // interpreter that does not exist gives ENOENT, an empty one EACCES. A path that goes through
    // a regular file, no-x-text/x, gives ENOTDIR.
    const Case cases[] = {
        {"", ENOENT},
        {" \t ", ENOENT},
        {"\"\"", ENOENT},
        {Path("missing") + " a", ENOENT},
        {"no-such-program-anywhere", ENOENT},
        {Path("folder"), EACCES},
        {"\"" + Path("folder") + "\" x", EACCES},
        {Path("folder") + " x", ENOENT},  // unquoted: no reading names a file
        {Path("no-x-text"), EACCES},
        {Path("empty-interpreter"), EACCES},
        {Path("no-interpreter"), ENOENT},
        {Path("not-a-program"), ENOEXEC},
        {Path("missing/x"), ENOENT},
        {Path("no-x-text/x"), ENOTDIR},
    };
    for (const Case& c : cases) {
        const StartResult result = StartProcess(c.line, LaunchMode::Normal, 1252);
        EXPECT_FALSE(result.started) << c.line;
        EXPECT_EQ(result.error, c.error) << c.line << ": " << SysErrorMessage(result.error);
        EXPECT_EQ(result.child.id, -1) << c.line;
    }
    // In a console the same failures are found before a terminal opens; only a file that the
    // system cannot run is learnt too late (the terminal starts, and shows the failure).
    ScopedEnvironment environment;
    // The terminal is itself a recorder, so an empty TakeRecord below proves that none was opened.
    environment.Set("TERMINAL", WriteRecorder(Path("terminal")));
    for (const Case& c : cases) {
        if (c.error == ENOEXEC) continue;
        const StartResult result = Launch(c.line, LaunchMode::Console);
        EXPECT_FALSE(result.started) << c.line;
        EXPECT_EQ(result.error, c.error) << c.line;
        EXPECT_FALSE(TakeRecord()) << c.line;
    }
}

TEST_F(ProcessLaunch, RunsScriptsWithoutExecutePermissionThroughTheirInterpreter) {
    struct Case {
        std::string firstLine;
        std::vector<std::string> runner;
    };
    // Blanks after "#!" and at the end of the line are dropped. What follows the interpreter stays
    // one argument: "-S sh -e" is passed as a single word, and env splits it.
    const Case cases[] = {
        {"#!/bin/sh", {"/bin/sh"}},
        {"#! /bin/sh  \t", {"/bin/sh"}},
        {"#!/usr/bin/env sh", {"/usr/bin/env", "sh"}},
        {"#!/usr/bin/env -S sh -e ", {"/usr/bin/env", "-S sh -e"}},  // the rest of the line is one argument
    };
    int n = 0;
    for (const Case& c : cases) {
        // A new name for each case: the scripts are left with mode 0400, so an ordinary user could
        // not write the next one over the last.
        const std::string script = WriteRecorder(Path("disc/setup" + std::to_string(++n) + ".sh"), 0400, c.firstLine);
        const StartResult result = Launch(script + " -s \"x y\"");
        ASSERT_TRUE(result.started) << c.firstLine << ": " << SysErrorMessage(result.error);
        std::vector<std::string> argv = c.runner;
        // The order is interpreter, its one optional argument, the script's path, then the words
        // of the line. For "#!/usr/bin/env sh" that is /usr/bin/env, sh, script, -s, "x y".
        argv.insert(argv.end(), {script, "-s", "x y"});
        EXPECT_EQ(result.argv, argv);
        EXPECT_EQ(result.program, c.runner.front());
        const std::optional<Record> record = TakeRecord();
        ASSERT_TRUE(record) << c.firstLine;
        EXPECT_EQ(record->program, script);
        EXPECT_EQ(record->arguments, (std::vector<std::string>{"-s", "x y"}));
    }
}

// A binary has no "#!" line to go by; it is started by handing its path to the dynamic loader,
// which needs to read the file but not to execute it.
TEST_F(ProcessLaunch, RunsAnElfProgramWithoutExecutePermissionThroughTheLoader) {
    const std::string copy = Path("disc/touch");
    fs::create_directories(Path("disc"));
    fs::copy_file("/usr/bin/touch", copy);
    chmod(copy.c_str(), 0400);
    // Makes sure the copy really cannot be executed; otherwise a plain start would pass the test
    // without the loader.
    ASSERT_NE(access(copy.c_str(), X_OK), 0);

    const StartResult result = Launch(copy + " " + Path("made"));
    ASSERT_TRUE(result.started) << SysErrorMessage(result.error);
    // Three words: the loader, the copied program, and the file that it is to create.
    ASSERT_EQ(result.argv.size(), 3u);
    EXPECT_NE(result.argv[0].find("ld-linux"), std::string::npos) << result.argv[0];
    EXPECT_EQ(result.argv[1], copy);
    EXPECT_TRUE(fs::exists(Path("made"))) << "the program ran";
}

TEST_F(ProcessLaunch, ConsoleModeRunsTheProgramInATerminal) {
    const std::string program = Path("disc/tool.sh");
    WriteScript(program, "#!/bin/sh\nexit 3\n");
    // The folder bin holds both terminals, so its cases show that x-terminal-emulator is taken
    // before xterm; xterm-only shows the step after it.
    WriteRecorder(Path("bin/x-terminal-emulator"));
    WriteRecorder(Path("bin/xterm"));
    WriteRecorder(Path("xterm-only/xterm"));
    const std::string configured = WriteRecorder(Path("my-terminal"));
    struct Case {
        std::optional<std::string> terminalVariable;
        std::string path;
        std::string terminal;
    };
    // $TERMINAL wins when it names something that can be found. Unset, empty, or naming nothing on
    // PATH, it is passed over and the two known names are searched for.
    const Case cases[] = {
        {configured, Path("bin"), configured},
        {std::nullopt, Path("bin"), Path("bin/x-terminal-emulator")},
        {"", Path("bin"), Path("bin/x-terminal-emulator")},
        {std::nullopt, Path("xterm-only"), Path("xterm-only/xterm")},
        {"no-such-terminal", Path("xterm-only"), Path("xterm-only/xterm")},
    };
    for (const Case& c : cases) {
        // Made anew in each round, so that the variables are back to their old values before the
        // next case sets its own.
        ScopedEnvironment environment;
        environment.Set("TERMINAL", c.terminalVariable).Set("PATH", c.path);
        const StartResult result = Launch(program + " a \"b c\"", LaunchMode::Console);
        ASSERT_TRUE(result.started) << c.terminal << ": " << SysErrorMessage(result.error);
        EXPECT_EQ(result.program, c.terminal);
        const std::optional<Record> record = TakeRecord();
        ASSERT_TRUE(record) << c.terminal;
        EXPECT_EQ(record->program, c.terminal);
        // The terminal gets the program and each argument as separate words after "-e", so "b c"
        // needs no quoting. The tool itself does not run, since the terminal is a recorder.
        EXPECT_EQ(record->arguments, (std::vector<std::string>{"-e", program, "a", "b c"}));
    }
}

// Finding the program comes before wrapping it: the terminal receives the full path found on PATH,
// or the interpreter followed by the script, and not the words as they were typed.
TEST_F(ProcessLaunch, ConsoleModeWrapsWhatWasResolved) {
    WriteRecorder(Path("bin/xterm"));
    const std::string found = WriteRecorder(Path("bin/helper"));
    const std::string noExec = WriteRecorder(Path("disc/setup.sh"), 0400);
    ScopedEnvironment environment;
    environment.Set("TERMINAL", std::nullopt).Set("PATH", Path("bin"));

    // "helper" has no slash, so it is searched for in the same PATH as the terminal and handed on
    // as its full path.
    ASSERT_TRUE(Launch("helper x", LaunchMode::Console).started);
    std::optional<Record> record = TakeRecord();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->arguments, (std::vector<std::string>{"-e", found, "x"}));

    ASSERT_TRUE(Launch(noExec + " x", LaunchMode::Console).started);
    record = TakeRecord();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->arguments, (std::vector<std::string>{"-e", "/bin/sh", noExec, "x"}));

    const StartResult missing = Launch(Path("disc/missing.sh"), LaunchMode::Console);
    EXPECT_FALSE(missing.started);
    EXPECT_EQ(missing.error, ENOENT);
    EXPECT_FALSE(TakeRecord()) << "no terminal opens for a program that is not there";
}

// Run directly, a console program would share the launcher's standard input and output,
// where an installer's question waits unseen: without a terminal it is not started.
TEST_F(ProcessLaunch, ConsoleModeWithoutTerminalIsNotStartedAndSaysWhy) {
    const std::string recorder = WriteRecorder(Path("disc/rec"));
    // An empty folder as PATH hides the terminals installed on the machine. The recorder is named
    // by its full path and can still be found, so the missing terminal is the one reason for the
    // failure.
    fs::create_directories(Path("empty"));
    ScopedEnvironment environment;
    struct Case {
        std::optional<std::string> terminalVariable;
        const char* tried;
    };
    const Case cases[] = {
        {std::nullopt, "(tried $TERMINAL (not set), x-terminal-emulator and xterm)"},
        {"my-term", "(tried my-term (from $TERMINAL), x-terminal-emulator and xterm)"},
    };
    for (const Case& c : cases) {
        // Each round adds further entries to the same environment object, whose destructor undoes
        // them from the last to the first.
        environment.Set("TERMINAL", c.terminalVariable).Set("PATH", Path("empty"));
        const StartResult result = Launch(recorder + " a", LaunchMode::Console);
        EXPECT_FALSE(result.started);
        // A code of its own and not an errno value of the system; SysErrorMessage turns it into
        // the sentence that lists what was tried.
        EXPECT_EQ(result.error, kNoTerminalError);
        EXPECT_EQ(SysErrorMessage(result.error),
                  std::string("This command needs a terminal program to run in, and none was found ") + c.tried);
        EXPECT_FALSE(TakeRecord()) << "the program must not run";
    }
    // A program that is not a command still runs without a terminal.
    const StartResult normal = Launch(recorder + " b", LaunchMode::Normal);
    ASSERT_TRUE(normal.started) << SysErrorMessage(normal.error);
    ASSERT_TRUE(TakeRecord());
}

// The open descriptors of a process, as the targets they name.
std::vector<std::string> OpenFilesOf(pid_t pid) {
    std::vector<std::string> targets;
    std::error_code ec;
    // With the error code a process that is already gone gives an empty list instead of an
    // exception, so the caller must check that the list is not empty.
    for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
        targets.push_back(fs::read_symlink(entry.path(), ec).string());
    }
    return targets;
}

TEST_F(ProcessLaunch, TheProgramInheritsNoDescriptorOfTheLauncher) {
    const std::string marker = Path("held-open");
    test::WriteFile(marker, "");
    const int inheritable = open(marker.c_str(), O_RDONLY);  // without O_CLOEXEC on purpose
    ASSERT_GE(inheritable, 0);
    const std::string go = Path("go");
    // Started without waiting, because /proc can show the descriptors just as long as the program
    // runs.
    StartResult result = StartProcess(WriteWaiter(go), LaunchMode::Normal, 1252);
    ASSERT_TRUE(result.started);
    WaitUntilRunning(go);
    const std::vector<std::string> files = OpenFilesOf(static_cast<pid_t>(result.child.id));
    // Lets the waiter end before the results are checked, so that a failed check leaves no process
    // behind.
    test::WriteFile(go, "");
    WaitForExit(result.child);
    close(inheritable);
    // An empty list would let the loop below pass without having looked at anything.
    EXPECT_FALSE(files.empty());
    for (const std::string& file : files) EXPECT_NE(file, marker);
}

// A line of /proc/PID/status, e.g. "SigIgn".
std::string StatusField(pid_t pid, const std::string& name) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        // The colon is part of the comparison, so a name does not match a longer field that begins
        // with it. What is returned still has the blank space after the colon; std::stoull skips
        // it.
        if (line.compare(0, name.size() + 1, name + ":") == 0) return line.substr(name.size() + 1);
    }
    return "?";
}

// Ignored signals and the signal mask are passed on through fork and exec unless the starting code
// resets them. The test sets one of each in the launcher and expects neither in the program.
TEST_F(ProcessLaunch, TheProgramGetsDefaultSignalHandling) {
    struct sigaction ignore {
    }, previousInt{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGINT, &ignore, &previousInt);
    sigset_t blocked, previousMask;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &blocked, &previousMask);

    // The program becomes a plain sleeper (a shell blocks signals for a moment around each fork).
    const std::string go = Path("go");
    const std::string sleeper = Path("sleeper");
    WriteScript(sleeper, "#!/bin/sh\n: > '" + go + ".running'\nexec sleep 30\n");
    StartResult result = StartProcess(sleeper, LaunchMode::Normal, 1252);
    // Mask and handler are put back before the first assertion, so that a failure cannot leave
    // them changed for the tests that follow.
    pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
    sigaction(SIGINT, &previousInt, nullptr);
    ASSERT_TRUE(result.started);
    WaitUntilRunning(go);
    std::string ignored, blockedInChild;
    for (int i = 0;
         i < 200 && StatusField(static_cast<pid_t>(result.child.id), "Name").find("sleep") == std::string::npos; ++i)
        usleep(10000);
    ignored = StatusField(static_cast<pid_t>(result.child.id), "SigIgn");
    blockedInChild = StatusField(static_cast<pid_t>(result.child.id), "SigBlk");
    // The program would sleep for 30 seconds; it is killed once its masks have been read.
    kill(static_cast<pid_t>(result.child.id), SIGKILL);
    WaitForExit(result.child);
    // Signals 1 to 31; glibc's posix_spawn leaves its own two internal signals (32, 33) ignored.
    const auto standard = [](const std::string& mask) { return std::stoull(mask, nullptr, 16) & 0x7FFFFFFFull; };
    EXPECT_EQ(standard(ignored), 0u) << ignored;
    EXPECT_EQ(standard(blockedInChild), 0u) << blockedInChild;
}

TEST_F(ProcessLaunch, WaitReturnsForInputAndEndsWithTheChild) {
    const std::string go = Path("go");
    StartResult result = StartProcess(WriteWaiter(go), LaunchMode::Normal, 1252);
    ASSERT_TRUE(result.started);
    ASSERT_GE(result.child.handle, 0);
    int input[2];
    ASSERT_EQ(pipe(input), 0);
    // The byte is there before the wait begins, so the first call must come back with false while
    // the child is still running.
    ASSERT_EQ(write(input[1], "x", 1), 1);
    EXPECT_FALSE(WaitForExitOrInput(result.child, input[0])) << "input arrived; the child still runs";
    EXPECT_GT(result.child.id, 0);
    char byte;
    // Takes the byte out of the pipe; left there, it would end the next wait early as well.
    ASSERT_EQ(read(input[0], &byte, 1), 1);
    test::WriteFile(go, "");
    EXPECT_TRUE(WaitForExitOrInput(result.child, input[0]));
    EXPECT_EQ(result.child.id, -1);
    close(input[0]);

    // Input that can no longer be read (the writer is gone) does not end the wait early.
    std::remove(go.c_str());
    result = StartProcess(WriteWaiter(go), LaunchMode::Normal, 1252);
    ASSERT_TRUE(result.started);
    close(input[1]);
    int closed[2];
    ASSERT_EQ(pipe(closed), 0);
    // With its only writer closed, the pipe reports a hang-up from now on, without any data to
    // read.
    close(closed[1]);
    // Lets the child go after 200 ms, while the main thread is already waiting for it.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        test::WriteFile(go, "");
    });
    bool ended = false;
    // Three calls must be enough. If the hang-up ended each call at once, all three would be used
    // up long before the 200 ms have passed and ended would stay false.
    for (int round = 0; round < 3 && !ended; ++round) ended = WaitForExitOrInput(result.child, closed[0]);
    // Joined before the check, since a thread that is still joinable when it is destroyed ends the
    // whole process.
    release.join();
    close(closed[0]);
    EXPECT_TRUE(ended);
}

TEST_F(ProcessLaunch, WaitWithoutPidDescriptorUsesTheChildSignal) {
    const std::string go = Path("go");
    StartResult result = StartProcess(WriteWaiter(go), LaunchMode::Normal, 1252);
    ASSERT_TRUE(result.started);
    // Closed by hand because the next line overwrites the number, after which nobody could close
    // it.
    close(static_cast<int>(result.child.handle));
    result.child.handle = -1;  // as on a kernel without pidfd_open
    const pid_t pid = static_cast<pid_t>(result.child.id);
    // The program ends while the wait is under way, so the wait has to be woken by the end of the
    // child and not find it already over.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        test::WriteFile(go, "");
    });
    WaitForExit(result.child);
    release.join();
    EXPECT_EQ(result.child.id, -1);
    // The child was collected on this way too: the id is cleared and waitpid finds nothing left.
    EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

// A number the system has no text for gives an empty string, not the C library's "Unknown error"
// wording, so a caller can tell that there is nothing to show.
TEST(SysErrorMessage, IsTheSystemsTextWithoutTrailingFullStop) {
    EXPECT_EQ(SysErrorMessage(ENOENT), "No such file or directory");
    EXPECT_EQ(SysErrorMessage(EACCES), "Permission denied");
    EXPECT_EQ(SysErrorMessage(ENOEXEC), "Exec format error");
    EXPECT_EQ(SysErrorMessage(99999), "") << "a code without a text";
    EXPECT_EQ(SysErrorMessage(-1), "");
}

}  // namespace
}  // namespace autorun
