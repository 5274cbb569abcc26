#include "actions/action_line.h"

#include <gtest/gtest.h>

#include "platform/process/process_launch.h"

namespace autorun {
namespace {

// A medium mounted at a path with a blank: every token stays one word of the command line.
TEST(ActionLine, PathsWithBlanksStayOneWord) {
    using Words = std::vector<std::string>;
    struct Case { const char* action; Words argv; };
    const Case cases[] = {
        {"$IE $PWD\\docs\\index.html", {"explorer", "/media/My Disc/docs/index.html"}},
        {"$PWD\\setup.sh -s", {"/media/My Disc/setup.sh", "-s"}},
        {"\"$PWD\\setup.sh\" -s", {"/media/My Disc/setup.sh", "-s"}},  // already in quotes
        {"$JAVA -jar \"$PWD\\x y.jar\" $PWD", {"/opt/My Java/bin/java", "-jar", "/media/My Disc/x y.jar", "/media/My Disc"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CommandLineToArgv(ExpandActionTokens(c.action, {"/media/My Disc", "/opt/My Java/bin/java", ""})), c.argv)
            << c.action;
    }
}

TEST(ActionLine, PathsWithoutBlanksAreReplacedLiterally) {
    EXPECT_EQ(ExpandActionTokens("$IE $PWD\\a \"$PWD\" $PWD$PWD", {"/media/cd", "J", ""}),
              "explorer /media/cd\\a \"/media/cd\" /media/cd/media/cd");
    EXPECT_EQ(ExpandActionTokens("$ie $pwd", {"/media/My Disc", "J", ""}), "$ie $pwd");
}

// The line the launcher starts and the checker reads: the command flag, then the explorer word.
TEST(ActionLine, CommandLineOfAnExpandedAction) {
    struct Case { const char* action; bool command; const char* verify; const char* line; LaunchMode mode; };
    const Case cases[] = {
        {"bin/setup.sh -d a/b", true, "$PWD\\ok.id", "/media/cd\\bin\\setup.sh -d a/b $PWD\\ok.id", LaunchMode::Console},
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
    EXPECT_EQ(ExpandVerifyPath("$PWD\\x y\\$PWD.id", "/media/My Disc"), "/media/My Disc\\x y\\/media/My Disc.id");
    EXPECT_EQ(ExpandVerifyPath("$pwd\\ok.id", "/media/cd"), "$pwd\\ok.id");
}

}  // namespace
}  // namespace autorun
