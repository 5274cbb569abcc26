// autorun-disc's command line: --help and --version on standard output, usage errors as one
// line and a hint on standard error (exit 2), progress only on a terminal, and where the
// installed tool finds its launcher.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"

#include "test_support.h"

namespace autorun {
namespace {

namespace fs = std::filesystem;

// Each test starts the built tool as a child process and compares its exit status and its text
// with what is expected. RunTool sends standard error to a scratch file through a shell, so the
// two streams are checked apart, while OnTerminal gives the tool a pseudo-terminal, where both
// arrive as one text. The first two tests walk tables of command lines; the later ones build
// sources or an install tree in temporary folders and run the tool on them.
const std::string kTool = AUTORUN_DISC_TOOL;
// The demo's sources, without the pictures the build draws: `medium` writes them with --no-check.
const std::string kDemo = std::string(AUTORUN_SOURCE_DIR) + "/examples/demo-disc";
// The build's own launcher, in portable/ beside the tool. The install test copies it into its
// prefix and later compares the medium's launcher with it.
const std::string kPortableLauncher = (fs::path(kTool).parent_path() / "portable/autorun-launcher").string();

// RunTool fills this by position, so the order of status, out and err matters.
struct Streams {
    int status = -1;
    std::string out;
    std::string err;
};

// The program with its standard output and standard error apart.
Streams RunTool(const std::vector<std::string>& argv) {
    test::TempDir scratch;
    // With sh -c, the first word after the script becomes $0 and the rest "$@", so arguments with
    // spaces or quotes pass through unchanged. The exec replaces the shell, so the status is the
    // tool's own. The file's path travels in the environment, which spares quoting it inside the
    // script.
    std::vector<std::string> shell = {"/bin/sh", "-c", "exec \"$0\" \"$@\" 2>\"$STDERR_FILE\""};
    shell.insert(shell.end(), argv.begin(), argv.end());
    const auto result = test::RunProgram(shell, {"STDERR_FILE=" + (scratch / "err")});
    // The result is built before scratch goes out of scope. A file that cannot be read counts as
    // empty standard error.
    return {result.status, result.out, ReadFileBytes(scratch / "err").value_or("")};
}

// The program on a pseudo-terminal (script(1)): what the terminal shows, both streams.
std::string OnTerminal(const std::string& command) {
    // Here -q drops script's own messages, -c takes the command, and /dev/null receives the
    // typescript. The command is parsed by a shell, so callers quote their paths. Only the text is
    // handed back; the exit status is not.
    return test::RunProgram({"/usr/bin/script", "-qec", command, "/dev/null"}).out;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(DiscCommandLine, HelpAndVersionGoToStandardOutput) {
    struct Case {
        std::vector<std::string> arguments;
        std::string start;
        // These parts may stand anywhere and in any order. The "\n" each one begins with ties it
        // to the start of a line, so a mention in the middle of a sentence does not count.
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {{"--help"},
         "Usage: autorun-disc COMMAND [OPTION...] [ARGUMENT...]\n",
         {"\n  pack    ", "\n  config  ", "\n  medium  ", "\n  -V, --version  "}},
        {{"-h"}, "Usage: autorun-disc COMMAND", {}},
        {{"pack", "--help"},
         "Usage: autorun-disc pack SRC_DIR OUT.jar\n\n",
         {"\n  -h, --help  show this help and exit\n"}},
        {{"config", "-h"}, "Usage: autorun-disc config [OPTION...] [DIR]\n\n", {"\n  --platform linux|windows  "}},
        {{"medium", "--help"},
         "Usage: autorun-disc medium [OPTION...] SRC_DIR OUT_DIR\n\n",
         {"\n  --iso FILE  ", "\n  --label LABEL  ", "\n  --force  ", "\n  --launcher FILE  "}},
        {{"medium", "a", "--colour", "--help"}, "Usage: autorun-disc medium", {}},  // help before any check
        {{"--version"}, std::string("autorun-disc ") + AUTORUN_VERSION + "\n", {}},
        {{"-V"}, std::string("autorun-disc ") + AUTORUN_VERSION + "\n", {}},
    };
    for (const Case& c : cases) {
        // The trace names a case by its first one or two arguments, such as "pack --help". front()
        // needs at least one argument, which each row here has.
        SCOPED_TRACE(c.arguments.front() + (c.arguments.size() > 1 ? " " + c.arguments[1] : ""));
        std::vector<std::string> argv = {kTool};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        const Streams result = RunTool(argv);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        // substr cuts the output to the length of the expected start. Output shorter than that is
        // taken whole, so it fails as a plain text difference.
        EXPECT_EQ(result.out.substr(0, c.start.size()), c.start);
        for (const std::string& line : c.lines) EXPECT_TRUE(Contains(result.out, line)) << line << "\n" << result.out;
    }
}

TEST(DiscCommandLine, UsageErrorsAreOneLineAndAHint) {
    // Errors met before a command is known point to the general help; once the command is known,
    // the hint names that command's own help.
    const std::string toolHint = "Try 'autorun-disc --help' for more information.\n";
    const auto hint = [](const std::string& command) {
        return "Try 'autorun-disc " + command + " --help' for more information.\n";
    };
    struct Case {
        std::vector<std::string> arguments;
        // The whole of standard error, compared exactly, so an extra line fails the case as well.
        std::string err;
    };
    // A near miss gets a suggestion: a dropped letter (chek), swapped letters (previwe) or a
    // capital (Medium). Words far from each command, such as frobnicate or x, get none. In "medium
    // a b --colour red" the unknown option is what is reported, not the surplus word red.
    const Case cases[] = {
        {{}, "autorun-disc: no command given\n" + toolHint},
        {{"frobnicate"}, "autorun-disc: unknown command 'frobnicate'\n" + toolHint},
        {{"chek"}, "autorun-disc: unknown command 'chek'; did you mean 'check'?\n" + toolHint},
        {{"Medium", "a", "b"}, "autorun-disc: unknown command 'Medium'; did you mean 'medium'?\n" + toolHint},
        {{"previwe"}, "autorun-disc: unknown command 'previwe'; did you mean 'preview'?\n" + toolHint},
        {{"x"}, "autorun-disc: unknown command 'x'\n" + toolHint},
        {{"--verbose"}, "autorun-disc: unknown option '--verbose'\n" + toolHint},
        {{"medium", "a", "b", "--colour", "red"}, "autorun-disc medium: unknown option '--colour'\n" + hint("medium")},
        {{"medium", "-f", "a", "b"}, "autorun-disc medium: unknown option '-f'\n" + hint("medium")},
        {{"medium", "a", "b", "--iso"}, "autorun-disc medium: option '--iso' needs a value (FILE)\n" + hint("medium")},
        {{"medium", "--force=yes", "a", "b"},
         "autorun-disc medium: option '--force' takes no value\n" + hint("medium")},
        {{"medium", "a"}, "autorun-disc medium: missing arguments: expected SRC_DIR OUT_DIR\n" + hint("medium")},
        {{"pack", "a", "b", "c"}, "autorun-disc pack: unexpected argument 'c'\n" + hint("pack")},
        {{"config", "--platform", "macos"},
         "autorun-disc config: option '--platform' takes linux or windows, not 'macos'\n" + hint("config")},
        {{"config", "--platform"},
         "autorun-disc config: option '--platform' needs a value (linux|windows)\n" + hint("config")},
        {{"preview", "--out", "o", "--scale", "1.3"},
         "autorun-disc preview: --scale 1.3 is no factor the launcher draws at: it rounds a screen's factor to a "
         "quarter (1, 1.25, 1.5, 1.75, 2, ... 4)\n" +
             hint("preview")},
        {{"preview", "--out", "o", "--scale", "8"},
         "autorun-disc preview: --scale 8 is outside 1 to 4, the factors the launcher draws at\n" + hint("preview")},
        {{"preview", "--out", "o", "--scale=2x"},
         "autorun-disc preview: --scale '2x' is not a factor: give a number such as 1.25, 1.5 or 2\n" +
             hint("preview")},
        {{"config", "/nonexistent-folder"},
         "autorun-disc config: cannot enter /nonexistent-folder: No such file or directory\n" + hint("config")},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv = {kTool};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        // The expected message serves as the trace because the first case has no arguments to name
        // it by.
        SCOPED_TRACE(c.err);
        const Streams result = RunTool(argv);
        // Status 2 is for a wrong command line; work that was started properly and failed gives 1,
        // as in the tests below.
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, c.err);
    }
}

// "--name=value" and "--" as GNU tools read them.
TEST(DiscCommandLine, ValuesAfterAnEqualsSignAndArgumentsAfterDoubleDash) {
    test::TempDir work;
    test::WriteFile(work / "-source/a.txt", "a");
    // pack takes exactly two arguments and refuses a third, so status 0 also shows that "--"
    // itself is not counted as one.
    const Streams packed = RunTool({kTool, "pack", "--", work / "-source", work / "out.jar"});
    EXPECT_EQ(packed.status, 0) << packed.err;
    const Streams config = RunTool({kTool, "config", "--platform=windows", work.path()});
    EXPECT_EQ(config.status, 1);  // no medium there, but the option was taken
    // The folder has no autorun.inf either, so ENT is the edition reported when none is named. The
    // report is printed even though the status is 1.
    EXPECT_TRUE(Contains(config.out, "edition: ENT\n")) << config.out;
}

TEST(DiscCommandLine, ProgressShowsOnlyOnATerminal) {
    test::TempDir work;
    // Three files of 1500 bytes make 4500 bytes, shown below as 4.5 kB: the unit is 1000 bytes,
    // not 1024.
    for (int i = 0; i < 3; ++i) test::WriteFile(work / ("source/f" + std::to_string(i)), std::string(1500, 'x'));
    // The single quotes are for the shell that script starts. The / binds tighter than +, so each
    // path is joined before it is put into the text.
    const std::string pack = "'" + kTool + "' pack '" + work / "source" + "' '" + work / "out.jar" + "'";
    const std::string shown = OnTerminal(pack);
    EXPECT_TRUE(Contains(shown, "autorun-disc: packing out.jar: 3/3 files, 4.5 kB of 4.5 kB")) << shown;
    // "\r" returns to the start of the line and ESC [K erases to its end, so nothing of a longer
    // progress line remains behind the summary.
    EXPECT_TRUE(Contains(shown, "\r\033[Kautorun-disc: packed 3 files into ")) << shown;  // the line cleared first

    // The same packing with standard error in a file. The exact comparison shows that neither
    // progress nor escape sequences are written there.
    EXPECT_EQ(RunTool({kTool, "pack", work / "source", work / "out.jar"}).err,
              "autorun-disc: packed 3 files into " + (work / "out.jar") + "\n");

    const std::string medium = "'" + kTool + "' medium --no-check '" + kDemo + "' '" + work / "medium" + "' --iso '" +
                               work / "medium.iso" + "'";
    const std::string steps = OnTerminal(medium);
    // Each step is looked for on its own, so a missing one is named in the failure; their order is
    // not compared. The image step appears because --iso was given.
    for (const char* step :
         {"copying disc/: ", "packing install.jar: ", "writing the ISO image: ", "autorun-disc: wrote the medium "}) {
        EXPECT_TRUE(Contains(steps, step)) << step << "\n" << steps;
    }
}

// Installed as <prefix>/bin/autorun-disc, the tool takes the launcher from <prefix>/lib/autorun-disc.
TEST(DiscCommandLine, InstalledToolFindsItsLauncherBelowItsPrefix) {
    test::TempDir prefix, work;
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "lib/autorun-disc");
    // A real copy, run from the prefix, so the folder the tool looks in follows from where the
    // program lies. copy_file carries over the permissions too, which keeps the copy executable.
    fs::copy_file(kTool, prefix / "bin/autorun-disc");
    // This run must come before the launcher is copied: its error message spells out the full path
    // that was tried.
    const Streams missing = RunTool({prefix / "bin/autorun-disc", "medium", "--no-check", kDemo, work / "medium"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "autorun-disc: no portable launcher at " + (prefix / "lib/autorun-disc/autorun-launcher") +
                               " (give --launcher FILE)\n");

    fs::copy_file(kPortableLauncher, prefix / "lib/autorun-disc/autorun-launcher");
    const Streams written = RunTool({prefix / "bin/autorun-disc", "medium", "--no-check", kDemo, work / "medium"});
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(ReadFileBytes(work / "medium/bin/linux-x86_64/autorun-launcher"), ReadFileBytes(kPortableLauncher));
}

}  // namespace
}  // namespace autorun
