// What autorun-disc writes for a terminal never carries a control character of the medium:
// key names, values, section and entry names, file names are shown with them escaped.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "config/archive_layout.h"

#include "test_support.h"

namespace autorun {
namespace {

const std::string kTool = AUTORUN_DISC_TOOL;
const std::string kTitle = "\x1b]0;owned\x07";  // OSC 0: sets the terminal's title
const std::string kClear = "\x1b[2J";           // CSI 2J: clears the screen
const std::string kC1 =
    "\xC2\x9B"
    "2J";  // the same as one C1 character

// The first control character a terminal would act on (a line feed aside), or "": C0, DEL,
// C1 as a UTF-8 character, and a byte that stands where no UTF-8 character begins.
std::string FirstControl(const std::string& out) {
    for (std::size_t i = 0; i < out.size();) {
        const auto c = static_cast<unsigned char>(out[i]);
        const auto next = i + 1 < out.size() ? static_cast<unsigned char>(out[i + 1]) : 0;
        const std::size_t length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
        if ((c < 0x20 && c != '\n') || c == 0x7F || length == 0 || (c == 0xC2 && next >= 0x80 && next <= 0x9F)) {
            return "at " + std::to_string(i) + ": " + out.substr(i > 20 ? i - 20 : 0, 40);
        }
        i += length;
    }
    return "";
}

// A medium whose edition, keys, values and an entry name hold escape sequences.
void WriteHostileMedium(const test::TempDir& medium) {
    const std::string edition = "E" + kClear + "NT";
    test::WriteFile(medium / "autorun.inf", "[CONFIG]\r\nSKU=" + edition + "\r\n");
    const std::string text = "[" + edition + "]\r\nTitle=T" + kTitle + kC1 + "\r\nK" + kClear + "ey=1\r\nZ" + kC1 +
                             "ey=1\r\n"
                             "Button1Text=a\tb\r\nButton1Action=[DIALOG]x<br>" +
                             kClear + "\r\n";
    test::WriteZip(medium / "install.jar",
                   {{PropertiesEntryName(""), text}, {PictureEntryName(kTitle + "@2x.jpg"), "not a picture"}});
}

TEST(TerminalOutput, NoControlOfTheMediumReachesTheTerminal) {
    test::TempDir medium, work;
    WriteHostileMedium(medium);
    ASSERT_EQ(mkdir((work / "jar").c_str(), 0700), 0);
    ASSERT_EQ(mkfifo((work / ("jar/" + kTitle + kClear)).c_str(), 0600), 0);
    const struct {
        const char* name;
        std::vector<std::string> argv;
        std::string shown;                           // what the output holds in place of a sequence
        std::string codePage = "-AUTORUN_CODEPAGE";  // in UTF-8 the medium's text may hold C1 characters
    } commands[] = {
        {"check", {kTool, "check", medium.path()}, "K\\x1b[2Jey: warning: never read"},
        {"check, its summary", {kTool, "check", medium.path()}, "(edition E\\x1b[2JNT)"},
        {"check, an entry name", {kTool, "check", medium.path()}, "image/\\x1b]0;owned\\x07@2x.jpg: warning"},
        {"config",
         {kTool, "config", "--lang", "en", medium.path()},
         "  Title=T\\x1b]0;owned\\x07\\u009b2J\n",
         "AUTORUN_CODEPAGE=65001"},
        {"config, an action", {kTool, "config", "--lang", "en", medium.path()}, "=[DIALOG]x<br>\\x1b[2J\n"},
        {"check --json",
         {kTool, "check", "--json", medium.path()},
         "\"where\":\"launcher_windows.properties [E\\u001b[2JNT] Z\\u009b2Jey\"",
         "AUTORUN_CODEPAGE=65001"},
        {"pack",
         {kTool, "pack", work / "jar", work / "out.jar"},
         "jar/\\x1b]0;owned\\x07\\x1b[2J is a FIFO (named pipe)"},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> argv = {"/bin/sh", "-c", "exec \"$@\" 2>&1", "sh"};
        argv.insert(argv.end(), c.argv.begin(), c.argv.end());
        const auto result = test::RunProgram(argv, {c.codePage});
        EXPECT_EQ(FirstControl(result.out), "");
        EXPECT_NE(result.out.find(c.shown), std::string::npos) << result.out;
    }
}

}  // namespace
}  // namespace autorun
