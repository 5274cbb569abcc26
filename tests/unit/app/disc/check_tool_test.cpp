// autorun-disc check on small media: a project that `autorun-disc init` writes passes; each
// fault of the table, put into a copy of it, is reported by its line; many faults at once are
// all reported.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "authoring/jpeg_writer.h"
#include "config/archive_layout.h"
#include "config/entry_limits.h"
#include "platform/zip/zip_reader.h"
#include "view/jpeg_decoder.h"

#include "test_support.h"

namespace autorun {
namespace {

namespace fs = std::filesystem;

// Runs the built autorun-disc program as a child process and judges it by its output lines and
// exit status. A Project is written by the tool's own `init`, then edited on disk through its
// helpers, and Check runs the tool on the result. The table from Faults() feeds two tests: one
// gives each fault a fresh project, the other piles most of them onto one. The remaining tests
// cover line ends, editions, JSON, odd files, long names and packed media. Expected texts are
// compared word for word, so a changed message in the tool needs the same change here.
const std::string kTool = AUTORUN_DISC_TOOL;
// The default language's two entries. Most expected findings begin with one of these names, and
// the same strings serve as file names under the launcher folder.
const std::string kWindows = "launcher_windows.properties";
const std::string kLinux = "launcher_linux.properties";

// Splits at LF and drops it. Output that ends in a line break yields no empty last element, which
// is why the edition tests can take lines.back() as the summary line.
std::vector<std::string> Lines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Binary mode keeps CR LF and picture bytes exactly as stored; the line end cases and the byte
// comparison of pictures depend on that. A file that cannot be opened reads as an empty string,
// without a failure of its own.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A project written by `autorun-disc init`, changed by the cases below.
class Project {
public:
    // A constructor cannot hold a fatal ASSERT, which returns from its function, so a failed init
    // is recorded with EXPECT and the test runs on with whatever was written.
    Project() {
        const auto written = test::RunProgram({kTool, "init", path(), "--title", "Demo"});
        EXPECT_EQ(written.status, 0);
    }
    // A folder inside the temporary one, not the temporary folder itself: init refuses a folder
    // with something in it, and the parent gives tests a place outside the project, as for
    // private.txt in the jar/ test.
    std::string path() const { return dir_ / "project"; }
    // Entries are edited unpacked under jar/, so a change takes effect at the next Check without
    // packing an archive first.
    std::string Entry(const std::string& name) const {
        return path() + "/jar/" + std::string(kLauncherArchiveFolder) + name;
    }
    std::string Picture(const std::string& name) const { return Entry("image/" + name); }

    // Replaces the line of `key` (or adds one) in an entry of the default language.
    void Set(const std::string& entry, const std::string& key, const std::string& value) const {
        // Works on the raw text, so the entry must still have its CR LF line ends: a replaced
        // value is taken to run up to the next CR.
        std::string text = Read(Entry(entry));
        // The leading LF and the trailing '=' tie the match to a whole key at the start of a line.
        // It is case-sensitive and finds the first section that holds the key; a key on the very
        // first line of the file would not be found.
        const std::size_t at = text.find("\n" + key + "=");
        if (at == std::string::npos) {
            // Adds to the end, hence to the last section, and counts on the text ending in a line
            // break. The misspelt and wrong-case keys get in this way, beside the correct ones.
            text += key + "=" + value + "\r\n";
        } else {
            // `at` is the LF before the key, so the old text starts at at + 1. In "\nA=12\r" at is
            // 0 and end is 5, and the 4 characters "A=12" are replaced while the CR LF stays.
            const std::size_t end = text.find('\r', at + 1);
            text.replace(at + 1, end - at - 1, key + "=" + value);
        }
        test::WriteFile(Entry(entry), text);
    }
    // Keeps the two entries alike. A key changed in one of them alone can bring a "differs from"
    // warning as well, as the case "Linux entry with other texts" shows.
    void SetBoth(const std::string& key, const std::string& value) const {
        Set(kWindows, key, value);
        Set(kLinux, key, value);
    }
    // Takes the line out together with its line end, so no blank line stays behind. A key that is
    // not there leaves the text as it was.
    void Remove(const std::string& entry, const std::string& key) const {
        std::string text = Read(Entry(entry));
        const std::size_t at = text.find("\n" + key + "=");
        // Counts from the key up to and including the next LF: in "\nA=1\r\n" at is 0 and that LF
        // is at 5, so 5 characters go, "A=1" with its CR LF.
        if (at != std::string::npos) text.erase(at + 1, text.find('\n', at + 1) - at);
        test::WriteFile(Entry(entry), text);
    }

    // Options go between the command and the path. AUTORUN_CODEPAGE can change the page an entry
    // is read in, and the expected texts name pages 1252 and 932, so each run made here passes the
    // same setting for that variable.
    test::RunResult Check(const std::vector<std::string>& options = {}) const {
        std::vector<std::string> argv = {kTool, "check"};
        argv.insert(argv.end(), options.begin(), options.end());
        argv.push_back(path());
        return test::RunProgram(argv, {"-AUTORUN_CODEPAGE"});
    }

private:
    // Each Project has a folder of its own, so a fault put into one case cannot show up in the
    // next.
    test::TempDir dir_;
};

// One row of the table. `put` takes a const Project because it changes files on disk, not the
// object. `line` must equal a whole output line, and its severity also decides the exit status
// expected; an empty `line` marks the case that is matched by its start instead.
struct Fault {
    const char* name;
    std::function<void(const Project&)> put;
    std::string line;  // the finding expected
};

// The order of the rows matters to ReportsManyFaultsOfOneMedium, which applies them one after
// another to the same project, so a later row can overwrite what an earlier one set. A new row
// must leave the earlier findings standing or be skipped there.
std::vector<Fault> Faults() {
    // Prefix of a finding in section [ENT], the edition of an init project; the key and the
    // severity follow it.
    const std::string w = kWindows + " [ENT] ";
    const std::string l = kLinux + " [ENT] ";
    const std::string image = std::string(kLauncherArchiveFolder) + "image/";
    return {
        {"colour name", [](const Project& p) { p.Set(kWindows, "Button3Color", "grey"); },
         w + "Button3Color: error: 'grey' is not a valid integer value (the launcher takes the names black, blue and gray, or a number)"},
        {"hidden button without position", [](const Project& p) { p.Remove(kWindows, "Button9Left"); },
         w + "Button9Left: error: '' is not a valid integer value"},
        {"negative action total", [](const Project& p) { p.Set(kWindows, "ActionTotal", "-1"); },
         w + "ActionTotal: error: Range check error"},
        {"command word", [](const Project& p) { p.Set(kLinux, "Command2", "yes"); },
         l + "Command2: error: 'yes' is not a valid boolean value"},
        {"window size with unit", [](const Project& p) { p.Set(kWindows, "ImageSizeWidth", "620px"); },
         w + "ImageSizeWidth: error: '620px' is not a valid integer value"},
        {"misspelt key", [](const Project& p) { p.Set(kWindows, "Buton1Text", "Hi"); },
         w + "Buton1Text: warning: never read by the launcher; did you mean Button1Text?"},
        {"key in the wrong case", [](const Project& p) { p.Set(kWindows, "button1tooltip", "Hi"); },
         w + "button1tooltip: warning: never read: keys are case-sensitive, the launcher reads Button1ToolTip"},
        {"catalogue key past ActionTotal", [](const Project& p) { p.Set(kLinux, "Action3", "$EXIT$"); },
         l + "Action3: warning: never read: ActionTotal is 2"},
        {"picture missing", [](const Project& p) { p.Set(kWindows, "MainImage", "splash.jpg"); },
         w + "MainImage: error: " + image + "splash.jpg is not in install.jar: the page has no background"},
        {"picture not a JPEG",
         [](const Project& p) { test::WriteFile(p.Picture("components.jpg"), "PK\x03\x04 not a picture"); },
         w + "SecondImage: error: " + image +
             "components.jpg: JPEG error #53: the launcher stops here with this error"},
        {"picture of another size",
         [](const Project& p) {
             // The finding is looked for under the Linux entry: when the faults are piled up, the
             // Windows entry already names splash.jpg from the case "picture missing", and the
             // Linux one still names main.jpg.
             test::WriteFile(p.Picture("main.jpg"), DrawStarterPicture(StarterPicture::Menu, 300, 200));
         },
         l + "MainImage: warning: " + image + "main.jpg is 300 x 200, the window 620 x 440"},
        {"@2x picture of another size",
         [](const Project& p) {
             // Twice the 620 x 440 of main.jpg is 1240 x 880. Here the height is wrong as well as
             // the width, and the finding is a warning, since the launcher can fall back on
             // main.jpg.
             test::WriteFile(p.Picture("main@2x.jpg"), DrawStarterPicture(StarterPicture::Menu, 500, 440));
         },
         l + "MainImage: warning: " + image +
             "main@2x.jpg is 500 x 440, not 1240 x 880 (twice main.jpg's 620 x 440): the "
             "launcher passes it over and scales main.jpg on screens of factor 1.5 or more"},
        {"@2x picture not a JPEG",
         [](const Project& p) { test::WriteFile(p.Picture("components@2x.jpg"), "PK\x03\x04 not a picture"); },
         w + "SecondImage: warning: " + image +
             "components@2x.jpg: JPEG error #53: the launcher passes it over and "
             "scales components.jpg on screens of factor 1.5 or more"},
        {"@2x picture of the right size that libjpeg refuses",
         [](const Project& p) {
             // Drawn at scale 2, so the size is the 1240 x 880 that is wanted and the launcher
             // does not pass the picture over. That makes the failure to decode it an error, where
             // a companion without a readable size is a warning.
             std::string bytes = DrawStarterPicture(StarterPicture::Components, 620, 440, 2);
             // FF C0 is the marker of a baseline frame header and FF C3 that of a lossless one.
             // Changing the second byte alone leaves the width and height fields after it intact.
             bytes[bytes.find("\xFF\xC0") + 1] = '\xC3';  // a lossless frame: its size reads, its pixels do not
             test::WriteFile(p.Picture("components@2x.jpg"), bytes);
         },
         w + "SecondImage: error: " + image +
             "components@2x.jpg: JPEG error #60: on screens of factor 1.5 or more the "
             "launcher stops here with this error"},
        {"@2x picture of another picture",  // the starter companion left beside an author's own picture
         [](const Project& p) {
             fs::copy_file(p.Picture("components@2x.jpg"), p.Picture("main@2x.jpg"),
                           fs::copy_options::overwrite_existing);
         },
         l + "MainImage: warning: " + image +
             "main@2x.jpg does not look like main.jpg drawn at twice the size, yet on "
             "screens of factor 1.5 or more the launcher shows it in its place: draw it again from main.jpg, or remove it"},
        {"@2x picture without its picture",
         [](const Project& p) { fs::rename(p.Picture("main@2x.jpg"), p.Picture("splash@2x.jpg")); },
         image + "splash@2x.jpg: warning: no picture splash.jpg beside it: the launcher shows an @2x picture only in "
                 "place of the picture of its name without @2x, so it never shows this one"},
        {"program missing", [](const Project& p) { p.Set(kLinux, "Button1Action", "$PWD\\setup\\setup.sh -q"); },
         l + "Button1Action: error: the program $PWD/setup/setup.sh is not on this medium"},
        {"program that cannot start",
         [](const Project& p) {
             // The finding needs all of its conditions at once: a text without a #! line, which is
             // no ELF program either, and a mode of 0644, which replaces the old one and so clears
             // every execute bit.
             const std::string script = p.path() + "/disc/setup/install.sh";
             test::WriteFile(script, "echo no interpreter line\n");
             fs::permissions(script, fs::perms(0644));
         },
         l + "Button1Action: error: the program $PWD/setup/install.sh cannot be started on Linux: it is not "
             "executable, has no #! line and is no dynamically linked ELF program"},
        {"document missing", [](const Project& p) { fs::remove(p.path() + "/disc/readme.txt"); },
         l + "Button3Action: error: the document $PWD/readme.txt is not on this medium"},
        {"verification file missing",
         [](const Project& p) { p.Set(kWindows, "DiskVerifyFile1", "$PWD\\setup\\setup.exe"); },
         w + "DiskVerifyFile1: error: the verification file $PWD\\setup\\setup.exe is not on this medium and no "
             "[DISKCHANGE: explains it: every click asks for the disc"},
        {"menu button's verification file missing",
         [](const Project& p) { p.Set(kLinux, "Button3DiskVerifyFile", "$PWD\\readme.md"); },
         l + "Button3DiskVerifyFile: error: the verification file $PWD\\readme.md is not on this medium and no "
             "[DISKCHANGE: explains it: every click asks for the disc"},
        {"no verification file", [](const Project& p) { p.Set(kLinux, "Button1DiskVerifyFile", ""); },
         l + "Button1DiskVerifyFile: error: no verification file: every click asks for the disc"},
        {"Java from the registry",
         [](const Project& p) { p.Set(kLinux, "Action2", "$JAVA -jar $PWD\\setup\\install.sh"); },
         l + "Action2: note: $JAVA needs the Java location in the registry (PathName under RegKey )"},
        {"long command line",
         [](const Project& p) {
             p.Set(kWindows, "Button1Action", "$PWD\\setup\\install.cmd " + std::string(600, 'x'));
         },
         ""},  // the line names the length, which depends on the folder: matched by its start below
        {"button outside the window", [](const Project& p) { p.SetBoth("Button2Left", "700"); },
         w + "Button2Left: error: button 2 at (700, 196) lies outside the 620 x 440 window"},
        {"button below the window", [](const Project& p) { p.SetBoth("Button4Top", "500"); },
         w + "Button4Top: error: button 4 at (20, 500) lies outside the 620 x 440 window"},
        {"component list past the catalogue",
         [](const Project& p) { p.Set(kWindows, "Button2Action", "Action1,Action5"); },
         w + "Button2Action: error: Action5 is no catalogue action (ActionTotal 2): Range check error"},
        {"UTF-8 text", [](const Project& p) { p.SetBoth("Title", "Caf\xC3\xA9"); },
         w + "Title: warning: the text looks like UTF-8, but this entry is read in code page 1252: save it in that "
             "code page (or start the launcher with AUTORUN_CODEPAGE=65001)"},
        {"Linux entry with other texts", [](const Project& p) { p.Set(kLinux, "Button1Top", "170"); },
         l + "Button1Top: warning: differs from " + kWindows + " (\"170\" against \"160\")"},
        {"Linux entry without a text", [](const Project& p) { p.Remove(kLinux, "OKButtonText"); },
         l + "OKButtonText: warning: missing here, set in " + kWindows},
        {"language without a key",
         [](const Project& p) {
             // The German entry starts as an exact copy, so the removed key is its one difference
             // from the Windows entry. The copy has to be written first, as Remove edits the file
             // that is there.
             test::WriteFile(p.Entry("launcher_windows_de.properties"), Read(p.Entry(kWindows)));
             p.Remove("launcher_windows_de.properties", "RetryButtonText");
         },
         "launcher_windows_de.properties [ENT] RetryButtonText: warning: missing here, set in " + kWindows},
        {"edition without a section",
         [](const Project& p) { test::WriteFile(p.path() + "/autorun.inf", "[CONFIG]\r\nSKU=PRO\r\n"); },
         kWindows + " [PRO]: error: no section [PRO]: the launcher loads an empty table"},
        {"no default entry",
         [](const Project& p) {
             // Both default entries have to go, one by renaming and one by removal. French keeps
             // an entry of its own, so the medium still has one entry to check.
             fs::rename(p.Entry(kWindows), p.Entry("launcher_windows_fr.properties"));
             fs::remove(p.Entry(kLinux));
         },
         kWindows + ": error: missing: every language without an entry of its own gets an empty table"},
        {"autorun.inf opening a missing program",
         [](const Project& p) {
             // SKU=ENT keeps the edition the other findings are about. The quoted name with an
             // argument makes check take setup.exe out of the command and look for that, while the
             // finding repeats the open= value as written.
             test::WriteFile(p.path() + "/autorun.inf",
                             "[autorun]\r\nopen=\"setup.exe\" /s\r\n[CONFIG]\r\nSKU=ENT\r\n");
         },
         "autorun.inf: warning: open=\"setup.exe\" /s starts setup.exe, which this medium does not hold: Windows shows "
         "an error in place of the menu"},
        {"a language served by nothing",
         [](const Project& p) {
             // The same change as in "no default entry", looked at from the side of a language:
             // French has an entry and German has nothing left to fall back on.
             fs::rename(p.Entry(kWindows), p.Entry("launcher_windows_fr.properties"));
             fs::remove(p.Entry(kLinux));
         },
         "de: error: no entry of its own and no default entry: users of this language get a window without texts"},
        {"default texts beyond ASCII for Japanese",
         [](const Project& p) { p.SetBoth("Button1Text", "Install Caf\xE9"); },
         "ja: warning: no entry of its own: its users read the default language's (" + kWindows + ", " + kLinux +
             ") in code page 932, where its texts beyond ASCII show as other characters; give it an entry of its own"},
        {"a language of its own",
         [](const Project& p) { test::WriteFile(p.Entry("launcher_linux_ja.properties"), Read(p.Entry(kLinux))); },
         "es: note: no entry of its own: its users read the default language's (" + kWindows + ", " + kLinux +
             ") in code page 1252"},
    };
}

// Looks for the severity with its colons, not for the bare word: a warning may say "JPEG error
// #53" and must not count as an error.
bool IsError(const std::string& line) { return line.find(": error: ") != std::string::npos; }

// What check says of a medium with the default language's entries only, as init writes it.
std::string DefaultOnlyReport() {
    // Built in the order check prints it, since tests compare the whole output with it. A language
    // added to the tool changes both the list and the count of 4 notes.
    std::string report;
    // Code and code page share one string: the first 2 characters are the code, and language + 3
    // skips the blank, so "ja 932" gives "ja" and "932".
    for (const char* language : {"de 1252", "es 1252", "fr 1252", "ja 932"}) {
        const std::string code(language, 2);
        report += code + ": note: no entry of its own: its users read the default language's (" + kWindows + ", " +
                  kLinux + ") in code page " + (language + 3) + "\n";
    }
    return report + "check: 0 errors, 0 warnings, 4 notes in 2 entries (edition ENT)\n";
}

// Compares the complete output, so a single additional finding on an untouched project fails here.
// The table tests look for one line among others and would not notice it.
TEST(CheckTool, AnInitProjectPasses) {
    const Project project;
    const auto result = project.Check();
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, DefaultOnlyReport());
}

// The search goes on behind the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty: an empty string is found at every position.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// The launcher ends each line at CR LF, LF or CR by itself: a CR LF text with a line edited to
// end in LF (as a tool that writes LF leaves it), or a text of one other kind throughout, reads
// as the same text, and check says nothing about its line ends.
TEST(CheckTool, SaysNothingOfLineEndsTheLauncherReadsAlike) {
    const struct {
        const char* name;
        std::function<std::string(const std::string&)> change;
    } cases[] = {
        {"one line ending in LF",
         [](const std::string& t) { return ReplaceAll(t, "Read me first\r\n", "Read me first\n"); }},
        {"LF throughout", [](const std::string& t) { return ReplaceAll(t, "\r\n", "\n"); }},
        {"CR throughout", [](const std::string& t) { return ReplaceAll(t, "\r\n", "\r"); }},
    };
    // Each change is made in both entries, so the two stay alike and no "differs from" warning can
    // come from the comparison between them.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Project project;
        for (const std::string& entry : {kWindows, kLinux}) {
            const std::string text = Read(project.Entry(entry));
            // Makes sure the change took hold. If init no longer wrote the words "Read me first"
            // before a CR LF, the first case would otherwise pass while testing an unchanged file.
            ASSERT_NE(c.change(text), text);
            test::WriteFile(project.Entry(entry), c.change(text));
        }
        EXPECT_EQ(project.Check().out, DefaultOnlyReport());
    }
}

// A fresh project for each row shows that the fault alone brings its line, whatever the other rows
// do.
TEST(CheckTool, ReportsEachFaultByItsLine) {
    for (const Fault& fault : Faults()) {
        SCOPED_TRACE(fault.name);
        const Project project;
        fault.put(project);
        const auto result = project.Check();
        const auto lines = Lines(result.out);
        // The case "long command line": the length in the message varies with the temporary
        // folder, so a line is accepted if it begins with the fixed part. rfind with position 0
        // tests just the start of the string.
        if (fault.line.empty()) {
            const std::string start = kWindows + " [ENT] Button1Action: warning: the command line has ";
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
                return l.rfind(start, 0) == 0;
            })) << result.out;
            EXPECT_EQ(result.status, 0);
            continue;
        }
        EXPECT_NE(std::find(lines.begin(), lines.end(), fault.line), lines.end()) << result.out;
        // Errors give status 1, while warnings and notes give 0. For a row that expects a warning
        // this also shows that the fault brought no error along with it.
        EXPECT_EQ(result.status, IsError(fault.line) ? 1 : 0) << result.out;
    }
}

// Shows that check goes on after a finding and that one fault does not keep another from being
// reported. Rows that cannot stand beside the others are left out by name, so renaming a row in
// the table can bring it back in here.
TEST(CheckTool, ReportsManyFaultsOfOneMedium) {
    const Project project;
    std::vector<std::string> expected;
    for (const Fault& fault : Faults()) {
        const std::string name = fault.name;
        // These change what every other finding is about.
        if (name == "edition without a section" || name == "no default entry" ||
            name == "a language served by nothing" || name == "a language of its own" ||
            name == "default texts beyond ASCII for Japanese" || fault.line.empty()) {
            continue;
        }
        // Both concern ActionTotal in the Windows entry: one sets it to -1, and the finding of the
        // other quotes it as 2.
        if (name == "negative action total" || name == "component list past the catalogue") continue;
        // These hide another fault's finding: the other program, the window size the layout needs.
        if (name == "program missing" || name == "window size with unit") continue;
        // These write versions of the same two pictures' companions, each against the other.
        if (name.rfind("@2x picture", 0) == 0) continue;
        // The faults gather in one project, and check runs once after the last of them. The
        // expected line is noted in the same step, so skipped rows are not looked for.
        fault.put(project);
        expected.push_back(fault.line);
    }
    const auto result = project.Check();
    EXPECT_EQ(result.status, 1);
    const auto lines = Lines(result.out);
    // Further lines are allowed, since faults together may cause findings that none of the rows
    // names; what counts is that no expected line is lost.
    for (const std::string& line : expected) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    }
}

// From a medium without execute bits a dynamically linked program starts through its loader;
// a static one does not start at all.
TEST(CheckTool, ProgramsWithoutTheExecuteBit) {
    struct Case {
        const char* program;
        bool starts;
    };
    // Uses two programs of the machine the test runs on: /bin/true stands for a dynamically linked
    // one and /sbin/ldconfig for a static one. Both files must exist there and be linked that way.
    for (const Case c : {Case{"/bin/true", true}, Case{"/sbin/ldconfig", false}}) {
        SCOPED_TRACE(c.program);
        const Project project;
        const std::string copy = project.path() + "/disc/setup/program";
        fs::copy_file(c.program, copy);
        // copy_file gives the copy the mode of its source, so the execute bits have to be cleared
        // after copying; otherwise both programs would count as startable.
        fs::permissions(copy, fs::perms(0644));
        project.Set(kLinux, "Button1Action", "$PWD\\setup\\program");
        const auto result = project.Check();
        EXPECT_EQ(result.status, c.starts ? 0 : 1) << result.out;
        // Compares two truths: the message must be absent exactly when the program starts, so one
        // line covers both cases.
        EXPECT_EQ(result.out.find("the program $PWD/setup/program cannot be started") == std::string::npos, c.starts)
            << result.out;
    }
}

// Two runs on one project: first the JSON form with a single error, then every edition after a
// second section has been added to the Linux entry.
TEST(CheckTool, WritesJsonAndChecksEveryEdition) {
    const Project project;
    project.Set(kWindows, "Button1Color", "grey");
    const auto json = project.Check({"--json"});
    EXPECT_EQ(json.status, 1);
    // Searches for the whole JSON object, which fixes the order of its fields and puts file,
    // section and key together in "where".
    EXPECT_NE(
        json.out.find(
            "{\"where\":\"" + kWindows +
            " [ENT] Button1Color\",\"severity\":\"error\",\"message\":"
            "\"'grey' is not a valid integer value (the launcher takes the names black, blue and gray, or a number)\"}"),
        std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find("\"errors\":1,"), std::string::npos) << json.out;

    // [PRO] is added to the Linux entry alone. autorun.inf still names ENT, so it takes
    // --all-editions for check to look at the new section.
    test::WriteFile(project.Entry(kLinux), Read(project.Entry(kLinux)) + "[PRO]\r\nActionTotal=x\r\n");
    const auto all = project.Check({"--all-editions"});
    const auto lines = Lines(all.out);
    EXPECT_NE(
        std::find(lines.begin(), lines.end(), kLinux + " [PRO] ActionTotal: error: 'x' is not a valid integer value"),
        lines.end())
        << all.out;
    // "(edition ENT, PRO)" is 18 characters long, so finding it at size - 18 means that the
    // summary line ends with it.
    EXPECT_EQ(lines.back().find("(edition ENT, PRO)"), lines.back().size() - 18) << all.out;
}

// Sections of the same text in every entry are checked once, under the first one's name; the
// summary names five editions and counts the rest.
TEST(CheckTool, AllEditionsChecksEachTextOnce) {
    const Project project;
    for (const std::string& entry : {kWindows, kLinux}) {
        const std::string text = Read(project.Entry(entry));
        // "[ENT]\r\n" is 7 characters long, so body is all that follows the section's header. This
        // takes [ENT] to be the last section of the entry; a section after it would be copied
        // along with it.
        const std::string body = text.substr(text.find("[ENT]\r\n") + 7);
        std::string more = text;
        for (const char* section : {"PRO", "TRIAL", "A1", "A2"}) more += std::string("[") + section + "]\r\n" + body;
        // [BETA] exists in the Linux entry alone and differs from [ENT], so it must be checked by
        // itself. Its body already has an ActionTotal; the expected finding about 'x' shows that
        // the later of the two lines counts.
        if (entry == kLinux) more += "[BETA]\r\n" + body + "ActionTotal=x\r\n";
        test::WriteFile(project.Entry(entry), more);
    }
    const auto result = project.Check({"--all-editions"});
    EXPECT_EQ(result.status, 1);
    const auto lines = Lines(result.out);
    for (
        const std::string& line : std::vector<std::string>{
            "[PRO], [TRIAL], [A1], [A2]: note: the same text as [ENT] in every entry: what is said of [ENT] holds for each of them",
            kLinux + " [BETA] ActionTotal: error: 'x' is not a valid integer value",
        }) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line << "\n" << result.out;
    }
    // No finding may be listed under [PRO]. The note about equal sections does not count, because
    // there the name stands at the start of the line and is followed by a comma.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find(" [PRO] ") != std::string::npos; }),
              0)
        << result.out;
    // The editions come sorted by name, not in the order of the file. Of the six, five are named
    // and TRIAL is the "1 more"; the JSON form below lists all six.
    EXPECT_EQ(lines.back().substr(lines.back().find(" (edition")), " (edition A1, A2, BETA, ENT, PRO and 1 more)")
        << result.out;
    const auto json = project.Check({"--all-editions", "--json"});
    EXPECT_NE(json.out.find("\"editions\":[\"A1\",\"A2\",\"BETA\",\"ENT\",\"PRO\",\"TRIAL\"]"), std::string::npos)
        << json.out;
}

// Checks a bare folder in place of a project, so the tool is run directly. The same folder is used
// twice, first without install.jar and then with a file of that name that is no archive; both must
// end in an ordinary finding with status 1.
TEST(CheckTool, ReadsADamagedOrMissingArchive) {
    test::TempDir medium;
    auto result = test::RunProgram({kTool, "check", medium.path()});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.out.find("install.jar: error: missing"), std::string::npos) << result.out;
    test::WriteFile(medium / "install.jar", "this is no archive");
    result = test::RunProgram({kTool, "check", medium.path()});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.out.find("install.jar: error: Unhandled Archive Type"), std::string::npos) << result.out;
}

// What `medium` would refuse to pack from jar/ is reported by name, and the rest is checked.
TEST(CheckTool, ReportsWhatJarHoldsBesidesFiles) {
    const Project project;
    // Lies beside the project in the same temporary folder, so the link to it leaves the project
    // without touching anything else on the machine.
    const fs::path outside = fs::path(project.path()).parent_path() / "private.txt";
    test::WriteFile(outside.string(), "someone else's");
    test::WriteFile(project.path() + "/disc/shared.txt", "inside the project");
    fs::create_symlink(outside, project.path() + "/jar/leak.txt");
    // The counterpart of leak.txt: a link whose target lies inside the project. It is missing from
    // the expected lines, which shows that the target decides and not the link itself.
    fs::create_symlink(project.path() + "/disc/shared.txt", project.path() + "/jar/shared.txt");
    // Opening a FIFO for reading waits until something writes to it. check has to recognise it by
    // its type; if it tried to read it, this test would hang instead of failing.
    ASSERT_EQ(mkfifo((project.path() + "/jar/pipe").c_str(), 0600), 0);
    const auto result = project.Check();
    EXPECT_EQ(result.status, 1);
    std::vector<std::string> reported;
    for (const std::string& line : Lines(result.out)) {
        // Keeps the lines about jar/ and the summary. The four notes on languages are left out
        // here but still counted in the summary, which also shows that the rest of the project was
        // checked.
        if (line.rfind("jar/", 0) == 0 || line.rfind("check: ", 0) == 0) reported.push_back(line);
    }
    EXPECT_EQ(reported,
              (std::vector<std::string>{"jar/leak.txt: error: is a symbolic link to " + outside.string() +
                                            ", outside " + project.path() + ": autorun-disc medium refuses it",
                                        "jar/pipe: error: is a FIFO (named pipe): autorun-disc medium refuses it",
                                        "check: 2 errors, 0 warnings, 4 notes in 2 entries (edition ENT)"}))
        << result.out;
}

// Names the image's Joliet tree cannot hold are errors; a name of 64 characters, German and
// Japanese names and blanks pass.
TEST(CheckTool, ReportsNamesTheImageCannotCarryForWindows) {
    const Project project;
    // 60 letters and ".txt" make 64 characters, the longest name allowed. None of these four may
    // appear among the reported lines.
    for (const std::string& name : {std::string(60, 'n') + ".txt", std::string("Übersicht für Prüfer.txt"),
                                    std::string("インストール手順.txt"), std::string("Read me first.txt")}) {
        test::WriteFile(project.path() + "/disc/docs/" + name, "fine");
    }
    // 61 letters and ".txt" make 65 characters, one more than Joliet holds.
    test::WriteFile(project.path() + "/disc/docs/" + std::string(61, 'l') + ".txt", "too long");
    // The forbidden character is in the folder's name, and the finding is expected once, for the
    // folder, with none for a.txt inside it.
    test::WriteFile(project.path() + "/disc/docs/why?/a.txt", "forbidden character in a folder");
    const auto result = project.Check();
    EXPECT_EQ(result.status, 1);
    std::vector<std::string> reported;
    for (const std::string& line : Lines(result.out)) {
        if (line.rfind("disc/", 0) == 0) reported.push_back(line);
    }
    // Sorted so that the test does not depend on the order in which the folder is walked.
    std::sort(reported.begin(), reported.end());
    const std::string cannot = ": the medium's image cannot carry it for Windows (Joliet); rename it";
    EXPECT_EQ(reported,
              (std::vector<std::string>{
                  "disc/docs/" + std::string(61, 'l') +
                      ".txt: error: the name is 65 characters long; "
                      "Joliet holds at most 64" +
                      cannot,
                  "disc/docs/why?: error: the name holds \"?\", which Joliet forbids (* / : ; ? \\)" + cannot}))
        << result.out;
}

// init, then medium, then check of the medium tree; init refuses a folder that is not empty.
TEST(CheckTool, AnInitProjectMakesACleanMedium) {
    const Project project;
    test::TempDir out;
    // The medium goes into a second temporary folder, so the project stays as init wrote it for
    // the last check below.
    const auto written = test::RunProgram({kTool, "medium", project.path(), out / "medium"});
    ASSERT_EQ(written.status, 0);
    const auto result = test::RunProgram({kTool, "check", out / "medium"});
    EXPECT_EQ(result.status, 0) << result.out;
    // The launcher's note comes first; the summary counts it.
    std::string report = DefaultOnlyReport();
    // "4 notes" is 7 characters long. The fifth note is the one about the launcher, which a
    // project has no line for and a packed medium has.
    report.replace(report.find("4 notes"), 7, "5 notes");
    // The machine and the glibc version come from the launcher that is packed, so a launcher built
    // for another machine or against another glibc changes this line and the one in the test
    // below.
    EXPECT_EQ(result.out, "bin/: note: the menu starts on Linux computers of: x86_64 (glibc 2.35 or newer)\n" + report);
    EXPECT_NE(test::RunProgram({kTool, "init", project.path()}).status, 0);  // not an empty folder
}

// A medium's Linux launchers: check names the machines they start on, and reports one that
// autorun.sh could not start (unreadable, no program, in another machine's folder).
TEST(CheckTool, NamesTheMachinesOfTheLinuxLaunchers) {
    // One project serves all cases, because `medium` writes a new tree for each and the changes
    // are made in that tree alone.
    const Project project;
    struct Case {
        const char* name;
        std::function<void(const std::string& medium)> change;
        std::vector<std::string> expected;  // the lines about bin/
    };
    // Starts with a slash because it is put straight after the medium's path. The lambdas below
    // hold it by reference, so it must outlive `cases`.
    const std::string x86 = "/bin/linux-x86_64/autorun-launcher";
    const std::vector<Case> cases = {
        {"as written",
         [](const std::string&) {},
         {"bin/: note: the menu starts on Linux computers of: x86_64 (glibc 2.35 or newer)"}},
        {"in the folder of another machine",
         [](const std::string& medium) { fs::rename(medium + "/bin/linux-x86_64", medium + "/bin/linux-aarch64"); },
         {"bin/linux-aarch64/autorun-launcher: error: is made for x86_64 computers, not aarch64: it does not start there"}},
        {"a text in its place",
         [&](const std::string& medium) { test::WriteFile(medium + x86, "#!/bin/sh\n"); },
         {"bin/linux-x86_64/autorun-launcher: error: bin/linux-x86_64/autorun-launcher is not a launcher program that can "
          "go on a medium: it is not an ELF program"}},
        {"missing",
         [&](const std::string& medium) { fs::remove(medium + x86); },
         {"bin/linux-x86_64/autorun-launcher: error: cannot be read: the menu does not start on these computers"}},
        {"no Linux launcher", [](const std::string& medium) { fs::remove_all(medium + "/bin"); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir out;
        const std::string medium = out / "medium";
        ASSERT_EQ(test::RunProgram({kTool, "medium", project.path(), medium}).status, 0);
        c.change(medium);
        const auto result = test::RunProgram({kTool, "check", medium});
        std::vector<std::string> reported;
        for (const std::string& line : Lines(result.out)) {
            if (line.rfind("bin/", 0) == 0) reported.push_back(line);
        }
        // Compares the full list, so in the faulty cases the usual note on machines must be gone
        // as well as the error present.
        EXPECT_EQ(reported, c.expected) << result.out;
    }
}

// Each picture of init comes with its companion drawn at twice the size; medium packs both.
TEST(CheckTool, InitDrawsEachPictureAtTwiceTheSizeToo) {
    const Project project;
    test::TempDir out;
    ASSERT_EQ(test::RunProgram({kTool, "medium", project.path(), out / "medium"}).status, 0);
    ZipReader jar;
    jar.Open(out / "medium/install.jar");
    for (const std::string name : {"main", "components"}) {
        SCOPED_TRACE(name);
        // An empty suffix goes with scale 1 and "@2x" with scale 2, so the expected sizes are 620
        // x 440 and 1240 x 880.
        for (const auto& [suffix, scale] : {std::pair<std::string, int>{"", 1}, {"@2x", 2}}) {
            const std::string bytes = Read(project.Picture(name + suffix + ".jpg"));
            int width = 0, height = 0;
            // Reads the size from the file's header; 0 means success. A failure stops the test
            // here, before width and height, still 0, are compared.
            ASSERT_EQ(
                ReadJpegHeader(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), &width, &height), 0);
            EXPECT_EQ(width, 620 * scale);
            EXPECT_EQ(height, 440 * scale);
            // The bytes in the archive must equal those of the project's file: `medium` packs a
            // picture as it is and does not encode it again.
            EXPECT_EQ(jar.Extract(PictureEntryName(name + suffix + ".jpg"), kPictureLimit), bytes);
        }
    }
}

}  // namespace
}  // namespace autorun
