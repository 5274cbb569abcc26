/*
 * Turns action strings into command lines by putting the medium's folder, the Java program and the
 * explorer command in place of their tokens. Where only the meaning counts, the line is split
 * again with CommandLineToArgv and its words are compared, so the quoting itself may vary; where
 * the spelling counts, the text is compared. The three strings of ActionPlaces are given in the
 * order folder, Java program, explorer command.
 */
#include "actions/action_line.h"

#include <gtest/gtest.h>

#include "platform/process/process_launch.h"

namespace autorun {
namespace {

// A medium mounted at a path with a blank: every token stays one word of the command line.
TEST(ActionLine, PathsWithBlanksStayOneWord) {
    using Words = std::vector<std::string>;
    struct Case {
        const char* action;
        Words argv;
    };
    const Case cases[] = {
        {"$IE $PWD\\docs\\index.html", {"explorer", "/media/My Disc/docs/index.html"}},
        {"$PWD\\setup.sh -s", {"/media/My Disc/setup.sh", "-s"}},
        {"\"$PWD\\setup.sh\" -s", {"/media/My Disc/setup.sh", "-s"}},  // already in quotes
        {"$JAVA -jar \"$PWD\\x y.jar\" $PWD",
         {"/opt/My Java/bin/java", "-jar", "/media/My Disc/x y.jar", "/media/My Disc"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CommandLineToArgv(ExpandActionTokens(c.action, {"/media/My Disc", "/opt/My Java/bin/java", ""})),
                  c.argv)
            << c.action;
    }
}

// Folders with blanks and double quotes: the command line names the same program and words
// however the folder is spelt, and the program word is quoted whole (as Windows reads it).
TEST(ActionLine, AnyFolderNameStaysInItsWord) {
    using Words = std::vector<std::string>;
    // A blank, a quote, both together, a quote alone and a tab, which separates words just as a
    // blank does; the last folder needs no quoting and serves as the plain case.
    const std::string folders[] = {"/media/sp ace", "/media/q\"uote", "/media/a \"b\" c",
                                   "/media/\"",     "/m\tt",          "/media/cd"};
    for (const std::string& folder : folders) {
        SCOPED_TRACE(folder);
        const ActionPlaces places{folder, "J", ""};
        const struct {
            std::string line;
            Words argv;
        } cases[] = {
            {MediumCommandLine(folder, "setup/install.sh -x", "disk1.id"),
             {folder + "/setup/install.sh", "-x", "disk1.id"}},
            {MediumCommandLine(folder, "\"My Setup/install.sh\" -x", "d"),
             {folder + "/My Setup/install.sh", "-x", "d"}},
            {ExpandActionTokens("$PWD\\setup.sh -s", places), {folder + "/setup.sh", "-s"}},
            {ExpandActionTokens("$IE \"$PWD\\my docs\" $PWD", places), {"explorer", folder + "/my docs", folder}},
            {ExpandActionTokens("$PWD\\\"a b\"\\x", places), {folder + "/a b/x"}},
        };
        for (const auto& c : cases) EXPECT_EQ(CommandLineToArgv(c.line), c.argv) << c.line;
    }
    // Quotes appear only where the folder needs them: "C:\My Disc" gets them and "D:" below does
    // not. Slashes turn into backslashes in the program word alone, so the option "/q" keeps its
    // slash.
    EXPECT_EQ(MediumCommandLine("C:\\My Disc", "setup/install.cmd /q", "d"),
              "\"C:\\My Disc\\setup\\install.cmd\" /q d");
    EXPECT_EQ(MediumCommandLine("D:", "setup/install.cmd /q", "d"), "D:\\setup\\install.cmd /q d");
    EXPECT_EQ(ExpandActionTokens("$PWD\\setup.exe -s", {"C:\\My Disc", "J", ""}), "\"C:\\My Disc\\setup.exe\" -s");
}

TEST(ActionLine, PathsWithoutBlanksAreReplacedLiterally) {
    EXPECT_EQ(ExpandActionTokens("$IE $PWD\\a \"$PWD\" $PWD$PWD", {"/media/cd", "J", ""}),
              "explorer /media/cd\\a \"/media/cd\" /media/cd/media/cd");
    EXPECT_EQ(ExpandActionTokens("$ie $pwd", {"/media/My Disc", "J", ""}), "$ie $pwd");
}

// The line the launcher starts and the checker reads: the command flag, then the explorer word.
TEST(ActionLine, CommandLineOfAnExpandedAction) {
    struct Case {
        const char* action;
        bool command;
        const char* verify;
        const char* line;
        LaunchMode mode;
    };
    // A command gets the folder, a backslash and its verification path, whose $PWD stays
    // unexpanded; for "\" with an empty path this leaves two backslashes and a trailing blank.
    // Other actions ignore the verification path. Their leading "explorer" is replaced only when a
    // blank follows, and the later "explorer" inside the path stays.
    const Case cases[] = {
        {"bin/setup.sh -d a/b", true, "$PWD\\ok.id", "/media/cd\\bin\\setup.sh -d a/b $PWD\\ok.id",
         LaunchMode::Console},
        {"\\", true, "", "/media/cd\\\\ ", LaunchMode::Console},
        {"explorer /media/cd\\explorer", false, "ok.id", "xdg-open /media/cd\\explorer", LaunchMode::Normal},
        {"explorer", false, "ok.id", "explorer", LaunchMode::Normal},
        {"bin/setup.sh", false, "ok.id", "bin/setup.sh", LaunchMode::Normal},
    };
    const ActionPlaces places{"/media/cd", "J", "xdg-open"};
    for (const Case& c : cases) {
        const ActionCommandLine line = BuildActionCommandLine(c.action, c.command, c.verify, places);
        EXPECT_EQ(line.text, c.line) << c.action;
        EXPECT_EQ(line.mode, c.mode) << c.action;
    }
    // A verification path is one file name, not a command line: each $PWD is replaced as it stands
    // and no quotes are added, even with blanks in the result.
    EXPECT_EQ(ExpandVerifyPath("$PWD\\x y\\$PWD.id", "/media/My Disc"), "/media/My Disc\\x y\\/media/My Disc.id");
    EXPECT_EQ(ExpandVerifyPath("$pwd\\ok.id", "/media/cd"), "$pwd\\ok.id");
}

}  // namespace
}  // namespace autorun
