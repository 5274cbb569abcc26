// autorun-disc as people who make media run it: packing the demo disc and reporting what
// loads from it in each language, and from broken discs.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "config/archive_layout.h"
#include "config/entry_limits.h"
#include "platform/zip/zip_reader.h"

#include "test_support.h"

namespace autorun {
namespace {

// The tests run the built tool on small discs in temporary folders and read its report back as
// lines. The fixture packs the demo's jar folder into install.jar and writes an autorun.inf naming
// the ENT edition; a test then replaces or removes either file and asks for the report, mostly
// through Config. ReportLines splits the report, and Has looks for one exact line in it. Further
// tests load a project folder, read a packed archive back with two different readers, and check
// exit statuses.
const std::string kTool = AUTORUN_DISC_TOOL;

// getline drops the line ends, and a final newline adds no empty line. The count of table lines in
// the first test depends on that.
std::vector<std::string> ReportLines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The whole line must match, including the two spaces that indent the table's entries, so "
// ActionTotal=3" is not found in "  ActionTotal=30".
bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// GoogleTest makes a new fixture object for each test, so each test starts with a disc folder of
// its own and may change it freely.
class DiscTool : public ::testing::Test {
protected:
    void SetUp() override {
        const auto packed = test::RunProgram(
            {kTool, "pack", std::string(AUTORUN_SOURCE_DIR) + "/examples/demo-disc/jar", disc / "install.jar"});
        // A fatal failure in SetUp keeps GoogleTest from running the test's body, so no test goes
        // on without install.jar.
        ASSERT_EQ(packed.status, 0);
        // The edition selects the section that is read: ENT here matches the [ENT] sections of the
        // archives written in later tests.
        test::WriteFile(disc / "autorun.inf", "[CONFIG]\r\nSKU=ENT\r\n");
    }
    test::RunResult Config(const std::vector<std::string>& environment) {
        // LC_ALL and LC_MESSAGES outrank LANG, so values from the machine running the tests must
        // not reach cases that set only LANG. The caller's entries are added after these, which
        // lets a test set AUTORUN_CODEPAGE itself.
        std::vector<std::string> env = {"-LC_ALL", "-LC_MESSAGES", "-AUTORUN_CODEPAGE", "-AUTORUN_REGISTRY"};
        env.insert(env.end(), environment.begin(), environment.end());
        return test::RunProgram({kTool, "config", disc.path()}, env);
    }
    test::TempDir disc;
};

TEST_F(DiscTool, ReportsTheDemoDiscInEveryLanguage) {
    struct Case {
        const char* lang;
        const char* language;
        const char* suffix;
        const char* charset;
        const char* title;
    };
    // Brazilian Portuguese has a language number of its own, 22, but an empty suffix, so it shows
    // the default title. Its fallback line is still "no", as in each of the other rows.
    const Case cases[] = {
        {"LANG=C", "9", "", "1", "Lumen Data Studio 5 Setup"},
        {"LANG=de_DE.UTF-8", "7", "_de", "1", "Lumen Data Studio 5 Installation"},
        {"LANG=es_ES.UTF-8", "10", "_es", "1", "Instalaci\xC3\xB3n de Lumen Data Studio 5"},
        {"LANG=fr_FR.UTF-8", "12", "_fr", "1", "Installation de Lumen Data Studio 5"},
        {"LANG=ja_JP.UTF-8", "17", "_ja", "128",
         "Lumen Data Studio 5 \xE3\x82\xBB\xE3\x83\x83\xE3\x83\x88\xE3\x82\xA2\xE3\x83\x83\xE3\x83\x97"},
        {"LANG=pt_BR.UTF-8", "22", "", "1", "Lumen Data Studio 5 Setup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        const auto result = Config({c.lang});
        EXPECT_EQ(result.status, 0) << result.out;
        const auto lines = ReportLines(result.out);
        // A fatal check, because the lines are read by index below. Ten means the nine fixed lines
        // and at least one table entry.
        ASSERT_GE(lines.size(), 10u);
        EXPECT_EQ(lines[0], "edition: ENT");
        EXPECT_EQ(lines[1], std::string("language: ") + c.language);
        EXPECT_EQ(lines[2], std::string("suffix: ") + c.suffix);
        EXPECT_EQ(lines[3], std::string("charset: ") + c.charset);
        EXPECT_EQ(lines[4], "explorer: xdg-open");
        EXPECT_EQ(lines[5], "entry: " + PropertiesEntryName(HostSystem::Linux, c.suffix));
        EXPECT_EQ(lines[6], "fallback: no");
        EXPECT_EQ(lines[8].rfind("table: ", 0), 0u);
        EXPECT_EQ(std::to_string(lines.size() - 9), lines[8].substr(7));
        EXPECT_TRUE(Has(lines, std::string("  LauncherTitle=") + c.title));
        EXPECT_TRUE(Has(lines, "  ActionTotal=3"));
        EXPECT_FALSE(Has(lines, "  ActionTotal=2"));  // the PRO section is not loaded
    }
}

// The demo disc carries both systems' entries: the same texts, each system's own programs,
// and the document opener of the system asked for, not this machine's.
TEST_F(DiscTool, LoadsAsEitherSystemsLauncher) {
    struct Case {
        // No option must give the same result as "--platform linux", so the first two rows differ
        // only here.
        std::vector<std::string> options;
        const char* entry;
        const char* install;
        const char* component;
        const char* explorer;
    };
    // The expected values are the texts as loaded: the install command keeps its backslashes on
    // Linux too, and %SystemRoot% stays unexpanded.
    const Case cases[] = {
        {{},
         "launcher_linux_de",
         "$PWD\\setup\\install.sh --edition ENT --all",
         "setup/install-component.sh server",
         "xdg-open"},
        {{"--platform", "linux"},
         "launcher_linux_de",
         "$PWD\\setup\\install.sh --edition ENT --all",
         "setup/install-component.sh server",
         "xdg-open"},
        {{"--platform", "windows"},
         "launcher_windows_de",
         "$PWD\\setup\\install.cmd --edition ENT --all",
         "setup\\install-component.cmd server",
         "%SystemRoot%\\explorer.exe"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv = {kTool, "config"};
        argv.insert(argv.end(), c.options.begin(), c.options.end());
        argv.push_back(disc.path());
        SCOPED_TRACE(c.entry);
        // This calls the program directly because Config has no way to pass options. German is set
        // through LANG, hence the _de entries.
        const auto result = test::RunProgram(argv, {"-LC_ALL", "-LC_MESSAGES", "LANG=de_DE.UTF-8"});
        EXPECT_EQ(result.status, 0);
        const auto lines = ReportLines(result.out);
        // Nothing is put between the folder and the entry name, so the constant has to bring its
        // own separator.
        EXPECT_TRUE(Has(lines, "entry: " + std::string(kLauncherArchiveFolder) + c.entry + ".properties"));
        EXPECT_TRUE(Has(lines, std::string("  Button1Action=") + c.install));
        EXPECT_TRUE(Has(lines, std::string("  Action1=") + c.component));
        EXPECT_TRUE(Has(lines, "  LauncherTitle=Lumen Data Studio 5 Installation"));
        EXPECT_TRUE(Has(lines, std::string("explorer: ") + c.explorer)) << result.out;
    }
}

TEST_F(DiscTool, ReportsTheEditionNamedInAutorunInf) {
    // This replaces the file from SetUp. The lower-case section and key, the spaces around "=" and
    // the quotes must all be accepted, and the quotes must not end up in the edition.
    test::WriteFile(disc / "autorun.inf", "[config]\r\nsku = \"PRO\"\r\n");
    const auto lines = ReportLines(Config({"LANG=C"}).out);
    EXPECT_EQ(lines[0], "edition: PRO");
    // The demo's PRO section has two actions where ENT has three, so this line shows which section
    // was loaded.
    EXPECT_TRUE(Has(lines, "  ActionTotal=2"));
}

// A medium with the default language's entries only: every language reads them, in its own
// character set; --lang asks as a user of that language would, whatever the locale.
TEST_F(DiscTool, LanguagesWithoutAnEntryFallBackToTheDefault) {
    // This replaces the demo's archive. Only German has an entry of its own here.
    test::WriteZip(disc / "install.jar",
                   {{PropertiesEntryName(""), "[ENT]\nTitle=Setup\n"},
                    {PropertiesEntryName(HostSystem::Linux, "_de"), "[ENT]\nTitle=Einrichtung\n"}});
    struct Case {
        const char* lang;
        const char* suffix;
        const char* charset;
        std::string entry;
        const char* fallback;
        const char* title;
    };
    // English reads the default entry with fallback "no", because its empty suffix asks for
    // exactly that one. Spanish reads the same entry with "yes", because nothing was found for
    // _es. Suffix and character set stay those of the language asked for: Japanese keeps _ja and
    // 128 while showing "Setup".
    const Case cases[] = {
        {"en", "", "1", PropertiesEntryName(""), "no", "Setup"},
        {"de", "_de", "1", PropertiesEntryName(HostSystem::Linux, "_de"), "no", "Einrichtung"},
        {"es", "_es", "1", PropertiesEntryName(""), "yes", "Setup"},
        {"fr", "_fr", "1", PropertiesEntryName(""), "yes", "Setup"},
        {"ja", "_ja", "128", PropertiesEntryName(""), "yes", "Setup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        // With LANG=C the locale alone would give the default language, so the other rows can get
        // theirs only from --lang.
        const auto result = test::RunProgram({kTool, "config", "--lang", c.lang, disc.path()},
                                             {"-LC_ALL", "-LC_MESSAGES", "-AUTORUN_CODEPAGE", "LANG=C"});
        EXPECT_EQ(result.status, 0);
        const auto lines = ReportLines(result.out);
        EXPECT_TRUE(Has(lines, std::string("suffix: ") + c.suffix));
        EXPECT_TRUE(Has(lines, std::string("charset: ") + c.charset));
        EXPECT_TRUE(Has(lines, "entry: " + c.entry));
        EXPECT_TRUE(Has(lines, std::string("fallback: ") + c.fallback));
        EXPECT_TRUE(Has(lines, std::string("  Title=") + c.title));
    }
}

TEST_F(DiscTool, ReportsWhatLoadedAndTheErrorForBrokenDiscs) {
    test::RunProgram({"/bin/rm", disc / "install.jar"});
    auto result = Config({"LANG=de_DE.UTF-8"});
    EXPECT_EQ(result.status, 1);
    // The whole report is compared: even when loading fails, each heading is printed, "-" and
    // "none" mark what was not found, and the error is the last line on standard output.
    EXPECT_EQ(result.out,
              "edition: ENT\nlanguage: 7\nsuffix: _de\ncharset: 1\nexplorer: xdg-open\nentry: -\n"
              "fallback: no\nlongest-button-text: \ntable: none\nerror: Archive does not exist - Filename is blank.\n");

    // The text begins with PK, as zip files do, so the first two bytes alone must not be enough to
    // pass for an archive.
    test::WriteFile(disc / "install.jar", "PK but not really an archive");
    result = Config({"LANG=de_DE.UTF-8"});
    EXPECT_EQ(result.status, 1);
    // Unlike with the missing archive, the suffix is empty and the character set is "-", although
    // the language is still reported as 7.
    EXPECT_EQ(result.out,
              "edition: ENT\nlanguage: 7\nsuffix: \ncharset: -\nexplorer: xdg-open\nentry: -\nfallback: no\n"
              "longest-button-text: \ntable: none\nerror: Unhandled Archive Type.\n");
}

// A project is loaded as the medium it becomes: jar/ packed in a private folder that is gone
// afterwards, autorun.inf's edition; a project without jar/ is a folder without install.jar.
TEST(DiscToolConfig, LoadsAProjectAsTheMediumItBecomes) {
    test::TempDir work, temporary;
    const std::string project = work / "my-medium";
    ASSERT_EQ(test::RunProgram({kTool, "init", project, "--title", "Lumen 7"}).status, 0);
    // TMPDIR points to an empty folder of the test's own, so anything the tool leaves behind there
    // can be noticed.
    const std::vector<std::string> env = {"-LC_ALL", "-LC_MESSAGES", "-AUTORUN_CODEPAGE", "LANG=de_DE.UTF-8",
                                          "TMPDIR=" + temporary.path()};
    const auto result = test::RunProgram({kTool, "config", project}, env);
    EXPECT_EQ(result.status, 0) << result.out;
    const auto lines = ReportLines(result.out);
    EXPECT_TRUE(Has(lines, "entry: " + PropertiesEntryName(HostSystem::Linux, "")));
    // The locale is German, but a new project has no German entry, so the default one is used.
    EXPECT_TRUE(Has(lines, "fallback: yes"));
    EXPECT_TRUE(Has(lines, "  LauncherTitle=Lumen 7 Setup"));
    EXPECT_TRUE(std::filesystem::is_empty(temporary.path()));

    // Without jar/ there is nothing to pack, and the error is the same as for a disc folder that
    // lacks install.jar.
    std::filesystem::remove_all(project + "/jar");
    const auto bare = test::RunProgram({kTool, "config", project}, env);
    EXPECT_EQ(bare.status, 1);
    EXPECT_TRUE(Has(ReportLines(bare.out), "entry: -"));
    EXPECT_TRUE(Has(ReportLines(bare.out), "error: Archive does not exist - Filename is blank."));
}

TEST_F(DiscTool, CodePageCanBeUtf8) {
    test::WriteZip(disc / "install.jar", {{PropertiesEntryName(""), "[ENT]\nTitle=Caf\xC3\xA9\n"}});
    // Code page 65001 is UTF-8, so the bytes C3 A9 are read as one letter and come out unchanged.
    EXPECT_TRUE(Has(ReportLines(Config({"LANG=C", "AUTORUN_CODEPAGE=65001"}).out), "  Title=Caf\xC3\xA9"));
    // Under 1252 the same two bytes are two characters, and the report writes each of them in
    // UTF-8: C3 becomes C3 83, and A9 becomes C2 A9.
    EXPECT_TRUE(Has(ReportLines(Config({"LANG=C"}).out), "  Title=Caf\xC3\x83\xC2\xA9"));  // read as 1252
}

TEST_F(DiscTool, PacksEveryFileSoThatOtherToolsReadItToo) {
    test::TempDir source;
    std::string binary;
    // The values run from 0 to 250 and begin 0, 138, 25, so zero bytes and bytes above 127 both
    // occur. The largest product, 299999 * 7919 = 2375692081, fits 32 unsigned bits but would
    // overflow a signed int, hence the u suffixes.
    for (unsigned i = 0; i < 300000; ++i) binary += static_cast<char>((i * 7919u) % 251u);
    test::WriteFile(source / "a/b/c.txt", "nested");
    test::WriteFile(source / "empty", "");
    test::WriteFile(source / "binary.bin", binary);
    ASSERT_EQ(test::RunProgram({kTool, "pack", source.path(), disc / "out.jar"}).status, 0);
    // unzip -t unpacks each entry in memory and compares its checksum, which tests the archive
    // independently of the project's own reader used next.
    EXPECT_EQ(test::RunProgram({"/usr/bin/unzip", "-tq", disc / "out.jar"}).status, 0);
    ZipReader reader;
    reader.Open(disc / "out.jar");
    EXPECT_EQ(reader.Extract("a/b/c.txt", kPropertiesTextLimit), "nested");
    EXPECT_EQ(reader.Extract("empty", kPropertiesTextLimit), "");
    EXPECT_EQ(reader.Extract("binary.bin", kPropertiesTextLimit), binary);
    // ls fails on a path that does not exist, so this shows that no .partial file remains beside
    // the finished archive.
    EXPECT_FALSE(test::RunProgram({"/bin/ls", disc / "out.jar.partial"}).status == 0);
}

TEST_F(DiscTool, UsageErrors) {
    EXPECT_EQ(test::RunProgram({kTool}).status, 2);
    // For config, a folder that cannot be entered counts as a usage error. For pack, the last
    // check asks only for some failure status.
    EXPECT_EQ(test::RunProgram({kTool, "config", disc / "missing-dir"}).status, 2);
    EXPECT_EQ(test::RunProgram({kTool, "config", "--platform", "macos", disc.path()}).status, 2);
    // The option comes last, after the folder, so there is no word left to be its value.
    EXPECT_EQ(test::RunProgram({kTool, "config", disc.path(), "--platform"}).status, 2);
    EXPECT_EQ(test::RunProgram({kTool, "config", disc.path(), disc.path()}).status, 2);
    EXPECT_NE(test::RunProgram({kTool, "pack", disc / "missing-dir", disc / "x.jar"}).status, 0);
}

}  // namespace
}  // namespace autorun
