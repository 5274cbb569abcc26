// autorun-disc medium: the whole medium tree from a medium project, and its ISO image, as
// people who make media run it; and the failures, which leave nothing behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <utility>

#include "authoring/autorun_inf.h"
#include "authoring/medium_writer.h"
#include "authoring/reader_plugin_file.h"
#include "config/archive_layout.h"
#include "config/entry_limits.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/zip/zip_reader.h"

#include "test_support.h"

namespace autorun {
namespace {

namespace fs = std::filesystem;

const std::string kTool = AUTORUN_DISC_TOOL;
// The demo's sources, without the pictures the build draws: `medium` writes them with --no-check.
const std::string kDemo = std::string(AUTORUN_SOURCE_DIR) + "/examples/demo-disc";
// This is the build's own portable launcher, found beside the tool. Runs that give no --launcher
// are expected to pack exactly this file, and tests that need a second launcher or call
// WriteMedium directly use the same path.
const std::string kPortableLauncher =
    (fs::path(AUTORUN_DISC_TOOL).parent_path() / "portable/autorun-launcher").string();

// autorun-disc with its standard error in the result's output.
test::RunResult Tool(std::vector<std::string> arguments, const std::vector<std::string>& environment = {}) {
    // The word after the script becomes $0 and the rest become "$@", so kTool runs with the
    // arguments untouched; the quotes keep an empty --label value or a path with blanks as one
    // argument. With exec the tool takes the shell's place, so the status the tests compare (0, 1
    // or 2) is the tool's own.
    std::vector<std::string> argv = {"/bin/sh", "-c", "exec \"$0\" \"$@\" 2>&1", kTool};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return test::RunProgram(argv, environment);
}

// Path -> mode (the permission bits) of every file and folder under `root`.
std::map<std::string, unsigned> Modes(const fs::path& root) {
    std::map<std::string, unsigned> modes;
    // The root itself gets no entry, and folders are listed as well as files, so the expected maps
    // must name "bin" and "bin/linux-x86_64" besides the launcher inside them.
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        modes[entry.path().lexically_relative(root).string()] = static_cast<unsigned>(entry.status().permissions());
    }
    return modes;
}

// xorriso reading an image; what it says of its progress on standard error is dropped.
test::RunResult Xorriso(std::vector<std::string> arguments) {
    // Unlike in Tool, the trailing "xorriso" only fills $0, so that the first real argument lands
    // in $1; the program itself is named in the script and looked up on PATH.
    std::vector<std::string> argv = {"/bin/sh", "-c", "exec xorriso \"$@\" 2>/dev/null", "xorriso"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return test::RunProgram(argv);
}

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    // Goes one level deep and includes names that begin with a dot, so a temporary file or folder
    // left beside the medium shows up in the comparison. A folder that does not exist makes the
    // iterator throw.
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// A file that cannot be read yields the text <missing>, so a comparison with known contents fails
// with a readable message instead of an exception.
std::string Bytes(const fs::path& path) { return ReadFileBytes(path.string()).value_or("<missing>"); }

// The highest GLIBC_ version in the program's dynamic symbols, as objdump lists them.
std::string HighestGlibc(const std::string& program) {
    std::istringstream in(test::RunProgram({"/usr/bin/objdump", "-T", program}).out);
    std::string highest, word;
    // Versions are compared as pairs of numbers because text order is wrong for them: "2.4" sorts
    // after "2.34" as text, but (2, 4) is less than (2, 34). A third part is dropped, since stoi
    // stops at the next dot: "2.2.5" becomes (2, 2).
    const auto number = [](const std::string& v) {
        const auto dot = v.find('.');
        return std::make_pair(std::stoi(v.substr(0, dot)), dot == std::string::npos ? 0 : std::stoi(v.substr(dot + 1)));
    };
    while (in >> word) {
        if (word.rfind("(GLIBC_", 0) != 0) continue;
        // Cuts the 7 characters of "(GLIBC_" and the closing parenthesis: "(GLIBC_2.34)" has 12
        // characters, so 12 - 8 = 4 remain, "2.34".
        const std::string v = word.substr(7, word.size() - 8);
        // Names such as GLIBC_PRIVATE carry no number, and stoi would throw on them.
        if (v.find_first_not_of("0123456789.") != std::string::npos) continue;
        if (highest.empty() || number(highest) < number(v)) highest = v;
    }
    return highest;
}

TEST(MediumTool, WritesTheDemoMediumAndItsImage) {
    test::TempDir work;
    const fs::path out = work / "medium";
    // No other program writes the image.
    const auto result = Tool({"medium", "--no-check", kDemo, out.string(), "--iso", work / "medium.iso"},
                             {"PATH=" + (work / "nowhere")});
    ASSERT_EQ(result.status, 0) << result.out;

    // The tree: disc/ as it is, and the medium's own files.
    auto expected = Modes(kDemo + "/disc");
    // insert leaves a key that is already there as it is, so these entries add to the modes copied
    // from disc/ and do not override them. The folders bin and bin/linux-x86_64 need entries of
    // their own because Modes lists folders too.
    expected.insert({{"autorun.inf", 0644},
                     {"install.jar", 0644},
                     {"autorun.sh", 0755},
                     {"bin", 0755},
                     {"bin/linux-x86_64", 0755},
                     {"bin/linux-x86_64/autorun-launcher", 0755}});
    // The accessibility plugin goes beside the launcher where the build made one.
    const std::string plugin = ReaderPluginBeside(kPortableLauncher);
    if (fs::exists(plugin)) expected.insert({"bin/linux-x86_64/libautorun-atspi.so", 0755});
    EXPECT_EQ(Modes(out), expected);
    EXPECT_EQ(Names(work.path()), (std::set<std::string>{"medium", "medium.iso"}));  // nothing half-written
    // Without --windows-launcher the medium holds no autorun.exe, so its autorun.inf must be the
    // project's as LinuxOnlyAutorunInf rewrites it. What that function does is tested with literal
    // text in LinuxOnlyAutorunInfNamesNoAutorunExe.
    EXPECT_EQ(Bytes(out / "autorun.inf"), LinuxOnlyAutorunInf(Bytes(kDemo + "/autorun.inf")));
    EXPECT_EQ(Bytes(out / "bin/linux-x86_64/autorun-launcher"), Bytes(kPortableLauncher));
    if (fs::exists(plugin)) {
        EXPECT_EQ(Bytes(out / "bin/linux-x86_64/libautorun-atspi.so"), Bytes(plugin));
    }
    const std::string entries = kDemo + "/jar/" + std::string(kLauncherArchiveFolder);
    ZipReader jar;
    jar.Open((out / "install.jar").string());
    // The names are appended straight to kLauncherArchiveFolder, both inside the archive and on
    // disk, so that constant has to end with a slash.
    for (const char* name : {"launcher_linux_ja.properties", "launcher_windows.properties"}) {
        EXPECT_EQ(jar.Extract(std::string(kLauncherArchiveFolder) + name, kPictureLimit), Bytes(entries + name));
    }
    // autorun.sh records the glibc version the launcher asks for.
    const std::string script = Bytes(out / "autorun.sh");
    EXPECT_EQ(script.rfind("#!/bin/sh\n", 0), 0u);
    // The expected version is worked out from the launcher by objdump and not written here as a
    // number, so a build against another glibc needs no change to this test. The text searched for
    // is one branch of a shell case statement.
    EXPECT_NE(script.find("x86_64) echo \"" + HighestGlibc(kPortableLauncher) + "\" ;;"), std::string::npos);

    // The image: the same files, read-only, programs executable, the label of autorun.inf.
    const auto listing = Xorriso({"-indev", work / "medium.iso", "-find", "/", "-exec", "lsdl", "--"});
    std::map<std::string, std::string> isoModes;
    std::istringstream lines(listing.out);
    for (std::string line; std::getline(lines, line);) {
        const auto quote = line.find('\'');
        // At least three characters must follow from the quote on, the shortest being '/' for the
        // root; otherwise the length computed in the next line would wrap below zero.
        if (quote != std::string::npos && line.size() > quote + 2) {
            // Skips the opening quote and the slash and drops the closing quote, so the keys match
            // the relative paths of Modes. For '/autorun.sh', 13 characters from the quote on, 13
            // - 3 = 10 are kept: "autorun.sh". The root gets an empty key, which is left out of
            // isoPaths. The first 10 characters of the line are the type and the nine permission
            // letters.
            isoModes[line.substr(quote + 2, line.size() - quote - 3)] = line.substr(0, 10);
        }
    }
    std::set<std::string> isoPaths, treePaths;
    for (const auto& [path, mode] : isoModes)
        if (!path.empty()) isoPaths.insert(path);
    for (const auto& [path, mode] : expected) treePaths.insert(path);
    EXPECT_EQ(isoPaths, treePaths);
    // operator[] adds an empty entry for a path that is not there, so such a check fails by
    // comparing with "". That cannot disturb the path comparison, because isoPaths was filled
    // before.
    EXPECT_EQ(isoModes["autorun.sh"], "-r-xr-xr-x");
    EXPECT_EQ(isoModes["bin/linux-x86_64/autorun-launcher"], "-r-xr-xr-x");
    EXPECT_EQ(isoModes["setup/install.sh"], "-r-xr-xr-x");
    EXPECT_EQ(isoModes["install.jar"], "-r--r--r--");
    // No --label was given in this test, so the volume label has to come from the project's
    // autorun.inf.
    const auto volume = Xorriso({"-indev", work / "medium.iso", "-pvd_info"});
    EXPECT_NE(volume.out.find("Volume Id    : Lumen Data Studio 5\n"), std::string::npos) << volume.out;
}

TEST(MediumTool, ReplacesAMediumOnlyWhenForced) {
    test::TempDir work;
    test::WriteFile(work / "medium/old.txt", "an earlier medium");
    auto result = Tool({"medium", "--no-check", kDemo, work / "medium"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "autorun-disc: " + (work / "medium") + " is not empty; give --force to replace it\n");
    EXPECT_EQ(Names(work / "medium"), std::set<std::string>{"old.txt"});

    test::WriteFile(work / "medium.iso", "an earlier image");
    // The medium goes to a fresh folder here, so the existing image is the one thing that can
    // cause the refusal. The last check of this test also shows that "other" was not left behind.
    result = Tool({"medium", "--no-check", kDemo, work / "other", "--iso", work / "medium.iso"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "autorun-disc: " + (work / "medium.iso") + " exists; give --force to replace it\n");
    EXPECT_EQ(Bytes(work / "medium.iso"), "an earlier image");

    result = Tool(
        {"medium", "--no-check", kDemo, work / "medium", "--iso", work / "medium.iso", "--force", "--label", "LUMEN"});
    EXPECT_EQ(result.status, 0) << result.out;
    // A forced run replaces the folder as a whole: old.txt must be gone, not mixed in with the new
    // medium's files.
    EXPECT_FALSE(fs::exists(work / "medium/old.txt"));
    EXPECT_TRUE(fs::exists(work / "medium/autorun.sh"));
    EXPECT_NE(Bytes(work / "medium.iso"), "an earlier image");
    EXPECT_EQ(Names(work.path()), (std::set<std::string>{"medium", "medium.iso"}));
}

// Each failure says what is wrong and leaves neither a medium nor an image nor a partial one.
TEST(MediumTool, FailuresSayWhatIsWrongAndLeaveNothing) {
    test::TempDir work;
    // Each project below is complete except for the one thing its case is about, so that no other
    // error is reported first. "colon" has a file name that Linux accepts, "clash" has its own
    // install.jar in disc/, and "nojar" lacks the jar folder.
    test::WriteFile(work / "colon/autorun.inf", "[CONFIG]\nSKU=ENT\n");
    test::WriteFile(work / "colon/jar/a.properties", "[ENT]\n");
    test::WriteFile(work / "colon/disc/a:b.txt", "a name for Linux only");
    test::WriteFile(work / "clash/autorun.inf", "[CONFIG]\nSKU=ENT\n");
    test::WriteFile(work / "clash/jar/a.properties", "[ENT]\n");
    test::WriteFile(work / "clash/disc/install.jar", "an archive of its own");
    test::WriteFile(work / "nojar/autorun.inf", "[CONFIG]\n");
    test::WriteFile(work / "text-launcher", "#!/bin/sh\n");
    // A copy of the same program is a second launcher for the same machine, x86_64, at a different
    // path, which is what the case with two launchers needs.
    fs::copy_file(kPortableLauncher, work / "copy");
    test::WriteFile(work / "leaky/autorun.inf", "[CONFIG]\nSKU=ENT\n");
    test::WriteFile(work / "leaky/jar/a.properties", "[ENT]\n");
    test::WriteFile(work / "leaky/disc/secret.txt", "inside the project, outside jar/");
    // Two links in jar/ show where the border lies: inside.txt points out of jar/ but stays within
    // the project, while outside.txt points out of the project. The expected message names
    // outside.txt, so inside.txt must not be the one reported.
    fs::create_symlink(work / "leaky/disc/secret.txt", work / "leaky/jar/inside.txt");
    fs::create_symlink(work / "text-launcher", work / "leaky/jar/outside.txt");
    const std::string out = work / "out", iso = work / "out.iso";
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::string message;
        std::vector<std::string> environment = {};
    };
    // The messages leave out the "autorun-disc: " prefix and the final newline, which the loop
    // adds. In expressions such as work / "nojar" + " is not...", the slash binds before the plus,
    // so the path is joined first and the text is appended to it. The label of 33 characters is
    // one over the limit of 32.
    const std::vector<Case> cases = {
        {"label too long",
         {kDemo, out, "--label", std::string(33, 'L')},
         "the volume label \"" + std::string(33, 'L') +
             "\" has 33 characters; an ISO 9660 volume label has at most 32"},
        {"label empty",
         {kDemo, out, "--label", ""},
         "the volume label is empty; give one of 1 to 32 characters with --label"},
        {"label not ASCII",
         {kDemo, out, "--label", "Caf\xC3\xA9"},
         "the volume label \"Caf\xC3\xA9\" holds a character other than ASCII letters, digits, blanks and punctuation, "
         "which an ISO 9660 volume label cannot carry"},
        {"time not a number",
         {kDemo, out, "--iso", iso},
         "SOURCE_DATE_EPOCH is \"yesterday\", not a number of seconds since 1970",
         {"SOURCE_DATE_EPOCH=yesterday"}},
        {"a name Joliet cannot hold",
         {work / "colon", out, "--iso", iso},
         "the name of a:b.txt holds \":\", which Joliet forbids (* / : ; ? \\); rename it"},
        {"no jar folder",
         {work / "nojar", out},
         work / "nojar" + " is not a medium project: it has no jar folder (what goes into install.jar)"},
        {"disc/ holds a medium file",
         {work / "clash", out},
         "disc/install.jar is in the project, but the medium's own install.jar goes there; remove it from disc/"},
        {"launcher missing",
         {kDemo, out, "--launcher", work / "none"},
         "no portable launcher at " + (work / "none") + " (give --launcher FILE)"},
        {"two launchers for one machine",
         {kDemo, out, "--launcher", kPortableLauncher, "--linux-launcher", work / "copy"},
         "two launchers for x86_64 computers: " + kPortableLauncher + " and " + (work / "copy") +
             " (a medium carries one per machine)"},
        {"launcher not a program",
         {kDemo, out, "--launcher", work / "text-launcher"},
         work / "text-launcher" + " is not a launcher program that can go on a medium: it is not an ELF program"},
        {"Windows launcher missing",
         {kDemo, out, "--windows-launcher", work / "none.exe"},
         "no Windows launcher at " + (work / "none.exe") + " (make windows builds it)"},
        {"Windows launcher not a Windows program",
         {kDemo, out, "--windows-launcher", work / "text-launcher"},
         work / "text-launcher" + " is not a Windows program (autorun.exe): it does not begin with \"MZ\""},
        {"jar/ links out of the project",
         {work / "leaky", out},
         work / "leaky/jar/outside.txt is a symbolic link to " + (work / "text-launcher") + ", outside " +
             (work / "leaky") + "; nothing was packed"},
        {"medium inside the project",
         {kDemo, kDemo + "/disc/medium"},
         "the medium folder " + kDemo + "/disc/medium lies inside the project " + kDemo + "; choose one outside it"},
    };
    // Taken once, after all the fixtures are in place. Every case is compared with this same
    // listing, so anything one case leaves behind makes the later cases fail as well; look at the
    // first failing case.
    const auto before = Names(work.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments = {"medium", "--no-check"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const auto result = Tool(arguments, c.environment);
        EXPECT_EQ(result.status, 1);
        // The whole output is compared, with standard error merged in by Tool, so a failing run
        // may print nothing but its one message.
        EXPECT_EQ(result.out, "autorun-disc: " + c.message + "\n");
        EXPECT_EQ(Names(work.path()), before);
        // The case with the medium inside the project aims at the demo's source folder, which the
        // listing of the work folder does not cover.
        EXPECT_FALSE(fs::exists(kDemo + "/disc/medium"));
    }
}

// With a Windows launcher the medium starts on Windows too: autorun.exe at its root, and an
// autorun.inf whose [autorun] section opens it, while the edition stays in [CONFIG].
TEST(MediumTool, PutsTheWindowsLauncherAtTheRoot) {
    test::TempDir work;
    test::WriteFile(work / "autorun.exe", test::WindowsProgram());
    const std::string out = work / "medium";
    const auto result =
        Tool({"medium", "--no-check", kDemo, out, "--windows-launcher", work / "autorun.exe", "--label", "LUMEN 5"});
    ASSERT_EQ(result.status, 0) << result.out;
    EXPECT_NE(result.out.find("autorun.exe for Windows"), std::string::npos) << result.out;
    EXPECT_EQ(Bytes(fs::path(out) / "autorun.exe"), test::WindowsProgram());
    // A missing autorun.exe would give mode 0 here, since operator[] adds an entry of zero to the
    // map, and the check would fail.
    EXPECT_EQ(Modes(out)["autorun.exe"], 0755u);
    // Comparing the exact bytes covers the order as well: the [autorun] section first, one blank
    // line, then the project's [CONFIG], with CRLF at the end of each line.
    EXPECT_EQ(Bytes(fs::path(out) / "autorun.inf"),
              "[autorun]\r\nopen=autorun.exe\r\nicon=autorun.exe,0\r\nlabel=LUMEN 5\r\n\r\n[CONFIG]\r\nSKU=ENT\r\n");
}

// What another run (or anyone) puts at the medium's folder or image while this run writes is
// replaced only with --force: the run fails, the other's medium stays, nothing partial is left.
TEST(MediumTool, AMediumWrittenMeanwhileIsReplacedOnlyWhenForced) {
    for (const bool image : {false, true}) {
        for (const bool force : {false, true}) {
            SCOPED_TRACE(std::string(image ? "image" : "folder") + (force ? ", --force" : ""));
            test::TempDir work;
            // In the folder case the other run is played by a file inside medium/, so the folder
            // exists and is not empty by the time this run finishes.
            const std::string taken = image ? work / "medium.iso" : work / "medium/other.txt";
            // WriteMedium is called in this process instead of through Tool, because the test has
            // to act in the middle of the run, and the progress callback gives it the chance.
            MediumRequest request;
            request.project = kDemo;
            request.output = work / "medium";
            if (image) request.image = work / "medium.iso";
            request.force = force;
            request.launchers = {kPortableLauncher};
            request.check = false;  // the demo's sources lack the pictures the build draws
            bool written = false;
            request.progress = [&](const Progress&) {
                // exchange returns the old value: false at the first call, which writes the file,
                // and true at later ones, which do nothing. Writing again on a later call could
                // put the file back after the medium had replaced it. The lambda holds references
                // to taken and written, so both must outlive the WriteMedium call.
                if (!std::exchange(written, true)) test::WriteFile(taken, "the other run's");
            };
            if (force) {
                WriteMedium(request);
                // For the image, the file now holds this run's bytes; for the folder, other.txt
                // went away with the folder it was in, and Bytes returns <missing>.
                EXPECT_NE(Bytes(taken), "the other run's");
            } else {
                try {
                    WriteMedium(request);
                    ADD_FAILURE() << "the medium written meanwhile was replaced";
                } catch (const Error& e) {
                    // The error names what was to be replaced, so in the folder case it is the
                    // medium folder and not the file other.txt within it.
                    const std::string target = image ? taken : work / "medium";
                    EXPECT_EQ(std::string(e.what()),
                              target + " was written meanwhile (by another run?); give --force to replace it");
                }
                EXPECT_EQ(Bytes(taken), "the other run's");
            }
            // A failed image fails the whole medium: only the other run's image is there then.
            std::set<std::string> left = {"medium.iso", "medium"};
            // The folder cases ask for no image, so medium alone remains, forced or not: this
            // run's folder with --force, the other run's without. With an image and --force both
            // names stay.
            if (!image) left.erase("medium.iso");
            if (image && !force) left.erase("medium");
            EXPECT_EQ(Names(work.path()), left);
        }
    }
}

TEST(MediumAutorunInf, ReplacesTheAutorunSectionAndKeepsTheOthers) {
    const std::string head = "[autorun]\r\nopen=autorun.exe\r\nicon=autorun.exe,0\r\nlabel=L\r\n";
    // The second case finds [AutoRun] whatever its letter case, and the blank line before it stays
    // as the end of [CONFIG]. The third accepts blanks around the section name, drops the empty
    // first line and gives the unfinished last line a CRLF. An empty project yields the new
    // section alone, without a separating blank line.
    const struct {
        const char* project;
        std::string expected;
    } cases[] = {
        {"[CONFIG]\nSKU=PRO\n", head + "\r\n[CONFIG]\r\nSKU=PRO\r\n"},
        {"[CONFIG]\r\nSKU=PRO\r\n\r\n[AutoRun]\r\nopen=old.exe\r\n", head + "\r\n[CONFIG]\r\nSKU=PRO\r\n\r\n"},
        {"\n [autorun] \nopen=x\nicon=y\n[Other]\na=1", head + "\r\n[Other]\r\na=1\r\n"},
        {"", head},
    };
    for (const auto& c : cases) EXPECT_EQ(MediumAutorunInf(c.project, "L", "autorun.exe,0"), c.expected) << c.project;
}

TEST(MediumTool, UsageErrors) {
    // Status 2 marks a wrong command line, apart from the 1 of a run that failed. In turn: too few
    // folders, too many, an option without its value, an unknown option, and again an option
    // without its value.
    EXPECT_EQ(Tool({"medium", kDemo}).status, 2);
    EXPECT_EQ(Tool({"medium", kDemo, "a", "b"}).status, 2);
    EXPECT_EQ(Tool({"medium", kDemo, "a", "--iso"}).status, 2);
    EXPECT_EQ(Tool({"medium", kDemo, "a", "--colour", "red"}).status, 2);
    EXPECT_EQ(Tool({"medium", kDemo, "a", "--windows-launcher"}).status, 2);
}

// medium checks the project first: a project with an error gives no medium (its findings on
// standard error) unless --no-check asks for it. Without autorun.exe, the medium's autorun.inf
// does not ask Windows to start it.
TEST(MediumTool, RefusesAProjectCheckFindsAnErrorIn) {
    test::TempDir work;
    ASSERT_EQ(Tool({"init", work / "project", "--title", "Demo"}).status, 0);
    const std::string entry =
        work / "project/jar" + ("/" + std::string(kLauncherArchiveFolder)) + "launcher_linux.properties";
    std::string text = Bytes(entry);
    // This depends on init writing Button1Color=gray: if the text is not found, replace throws
    // out_of_range and the test stops here, before a check on an unchanged project could mislead.
    text.replace(text.find("Button1Color=gray"), std::string("Button1Color=gray").size(), "Button1Color=red!");
    test::WriteFile(entry, text);

    // No --no-check here, unlike in the other tests that write a medium: the check that runs first
    // is what is being tested.
    const auto refused = Tool({"medium", work / "project", work / "medium"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(
        refused.out.find("launcher_linux.properties [ENT] Button1Color: error: 'red!' is not a valid integer value"),
        std::string::npos)
        << refused.out;
    EXPECT_NE(refused.out.find("autorun-disc: check found 1 error(s) in the project: no medium written (mend them, or "
                               "give --no-check to write it anyway)\n"),
              std::string::npos)
        << refused.out;
    EXPECT_EQ(Names(work.path()), std::set<std::string>{"project"});

    const auto written = Tool({"medium", "--no-check", work / "project", work / "medium"});
    EXPECT_EQ(written.status, 0) << written.out;
    const std::string inf = Bytes(work / "medium/autorun.inf");
    // Shows that the project itself does ask for autorun.exe, so its absence in the next check is
    // the work of writing the medium and not of init.
    EXPECT_NE(Bytes(work / "project/autorun.inf").find("\nopen=autorun.exe\r\n"), std::string::npos);
    EXPECT_EQ(inf, "[autorun]\r\nlabel=Demo\r\n\r\n[CONFIG]\r\nSKU=ENT\r\n");
}

TEST(MediumTool, LinuxOnlyAutorunInfNamesNoAutorunExe) {
    struct Case {
        const char* project;
        const char* medium;
    };
    const Case cases[] = {
        {"[autorun]\r\nopen=autorun.exe\r\nicon=autorun.exe,0\r\nlabel=X\r\n\r\n[CONFIG]\r\nSKU=ENT\r\n",
         "[autorun]\r\nlabel=X\r\n\r\n[CONFIG]\r\nSKU=ENT\r\n"},
        {"[AutoRun]\nOPEN = .\\AUTORUN.EXE /s\nIcon=\"autorun.exe\",1\nicon=disc.ico\n[config]\nopen=autorun.exe\n",
         "[AutoRun]\nicon=disc.ico\n[config]\nopen=autorun.exe\n"},
        {"[autorun]\nopen=setup.exe\n", "[autorun]\nopen=setup.exe\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.project);
        EXPECT_EQ(LinuxOnlyAutorunInf(c.project), c.medium);
    }
}

}  // namespace
}  // namespace autorun
