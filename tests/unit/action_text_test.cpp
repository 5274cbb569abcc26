#include "actions/action_text.h"

#include <gtest/gtest.h>

#include "platform/process/process_launch.h"

namespace autorun {
namespace {

// A medium mounted at a path with a blank: every token stays one word of the command line.
TEST(ActionText, PathsWithBlanksStayOneWord) {
    using Words = std::vector<std::string>;
    struct Case { const char* action; Words argv; };
    const Case cases[] = {
        {"$IE $PWD\\docs\\index.html", {"explorer", "/media/My Disc/docs/index.html"}},
        {"$PWD\\setup.sh -s", {"/media/My Disc/setup.sh", "-s"}},
        {"\"$PWD\\setup.sh\" -s", {"/media/My Disc/setup.sh", "-s"}},  // already in quotes
        {"$JAVA -jar \"$PWD\\x y.jar\" $PWD", {"/opt/My Java/bin/java", "-jar", "/media/My Disc/x y.jar", "/media/My Disc"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CommandLineToArgv(ExpandActionTokens(c.action, "/media/My Disc", "/opt/My Java/bin/java")), c.argv)
            << c.action;
    }
}

TEST(ActionText, PathsWithoutBlanksAreReplacedLiterally) {
    EXPECT_EQ(ExpandActionTokens("$IE $PWD\\a \"$PWD\" $PWD$PWD", "/media/cd", "J"),
              "explorer /media/cd\\a \"/media/cd\" /media/cd/media/cd");
    EXPECT_EQ(ExpandActionTokens("$ie $pwd", "/media/My Disc", "J"), "$ie $pwd");
}

}  // namespace
}  // namespace autorun
