#include "actions/single_action.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "fake_host.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/process/process_launch.h"
#include "platform/text/text_ops.h"
#include "test_support.h"

namespace autorun {
namespace {

const std::map<std::string, std::string> kKeys = {
    {"Title", "Product X"},
    {"RegKey", "HKEY_LOCAL_MACHINE\\SOFTWARE\\JavaSoft\\JDK"},
    {"AdditionalActionTitle", "About"},
    {"DiskChangeTitle", "Change disc"},
    {"InstallInsertMsg1", "Please insert "},
    {"InstallInsertMsg2", ".<br>Then press OK."},
    {"FileNotFoundDiskPromptTitle", "Not found"},
    {"FileNotFoundDiskText", " not found.<br>Please insert the Disk."},
};

const char* const kRegistry =
    "Windows Registry Editor Version 5.00\r\n\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\JavaSoft\\JDK]\r\n"
    "\"PathName\"=\"C:\\\\Java\"\r\n\r\n"
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Broken]\r\n"
    "\"PathName\"=dword:00000001\r\n";

// Sets an environment variable for one scope.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) previous_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        if (previous_) setenv(name_, previous_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> previous_;
};

class SingleActionTest : public ::testing::Test {
protected:
    SingleActionTest() : inDisc_(disc_.path()), registry_("AUTORUN_REGISTRY", disc_ / "java.reg") {
        test::WriteFile(disc_ / "java.reg", kRegistry);
        test::WriteFile(disc_ / "present.id", "");
        test::LoadKeys(state, kKeys);
        state.config.ExplorerCommand = "xdg-open";
        root = ReturnCurrentDirectory(1252);
    }

    ActionEnd Click(const std::string& action, const std::string& verifyFile, bool command = false) {
        LaunchItem item;
        item.ButtonAction = action;
        item.ButtonDiskVerifyFile = verifyFile;
        item.ButtonCommand = command;
        click.emplace(state.cp());  // a new click: the registry is read anew
        return SingleAction(state, host, *click, item);
    }

    // "ROOT" in an expected text stands for the disc root as "$PWD" gives it.
    std::string Rooted(const std::string& text) const { return replaceTokens(text, "ROOT", root); }

    std::optional<ClickContext> click;  // the last click's
    test::TempDir disc_;
    test::ScopedCurrentDirectory inDisc_;
    ScopedEnvironment registry_;

public:
    LauncherState state;
    test::FakeHost host;
    std::string root;
};

TEST_F(SingleActionTest, ActionStringsAndWhatTheyStart) {
    struct Case {
        const char* action;
        const char* verifyFile;
        bool command;
        const char* call;  // the one call expected
    };
    const Case cases[] = {
        // Information texts: markers removed and "<br>" replaced in any case; no disc needed,
        // no tokens expanded.
        {"[DIALOG]Line 1<br>Line 2<BR>[dialog]", "missing.id", false, "info|About|Line 1\n\rLine 2\n\r"},
        {"[DIALOG]Dir: $PWD", "missing.id", false, "info|About|Dir: $PWD"},
        {"See [DIALOG]here", "", false, "info|About|See here"},
        // Markers are case-sensitive.
        {"[dialog]Hello", "present.id", false, "run|[dialog]Hello"},
        {"$EXIT$ ", "present.id", false, "run|$EXIT$ "},
        {"$exit$", "present.id", false, "run|$exit$"},
        // Tokens.
        {"$IE $PWD\\docs\\index.html", "present.id", false, "run|xdg-open ROOT\\docs\\index.html"},
        {"$JAVA -jar $PWD\\install.jar", "$PWD\\present.id", false,
         "run|C:\\Java\\jdk1.5\\bin\\java.exe -jar ROOT\\install.jar"},
        {"$ie $pwd\\x", "present.id", false, "run|$ie $pwd\\x"},
        {"$PWD$PWD", "present.id", false, "run|ROOTROOT"},
        // The "explorer" word: only as the whole first word, and only there.
        {"explorer", "present.id", false, "run|explorer"},
        {"explorer $PWD\\explorer\\guide.html", "present.id", false, "run|xdg-open ROOT\\explorer\\guide.html"},
        {"Explorer x", "present.id", false, "run|Explorer x"},
        {"explorer.exe x", "present.id", false, "run|explorer.exe x"},
        {"explorer x", "present.id", true, "console|ROOT\\explorer x present.id"},
        // Slashes stay in non-command actions; commands get the disc root, "\" in their
        // program word and the verification path as written on the button.
        {"$PWD/setup.sh a/b", "present.id", false, "run|ROOT/setup.sh a/b"},
        {"bin/install.sh /s", "present.id", true, "console|ROOT\\bin\\install.sh /s present.id"},
        {"bin/install.sh", "$PWD\\present.id", true, "console|ROOT\\bin\\install.sh $PWD\\present.id"},
        // A disc change whose file is present: no prompt, the marker goes.
        {"[DISKCHANGE:Disc 2]setup.sh", "present.id", false, "run|setup.sh"},
        {"[DISKCHANGE:Disc 2]$PWD\\setup.sh", "$PWD\\present.id", false, "run|ROOT\\setup.sh"},
        // "\" needs no disc.
        {"\\", "missing.id", false, "run|\\"},
        {"\\", "", true, "console|ROOT\\\\ "},
    };
    for (const Case& c : cases) {
        host.calls.clear();
        EXPECT_EQ(Click(c.action, c.verifyFile, c.command), ActionEnd::Done) << c.action;
        EXPECT_EQ(host.calls, std::vector<std::string>{Rooted(c.call)}) << c.action;
        EXPECT_FALSE(state.DiscChangePending) << c.action;
        EXPECT_EQ(state.CurrentDiscName, "Product X disc") << c.action;
    }
}

TEST_F(SingleActionTest, AfterALaunchTheWorkingCopyHoldsTheCommandLine) {
    Click("bin/install.sh /s", "present.id", true);
    EXPECT_EQ(click->action, root + "\\bin\\install.sh /s present.id");
    EXPECT_EQ(click->javaExePath, "C:\\Java\\jdk1.5\\bin\\java.exe");
}

TEST_F(SingleActionTest, ExitClosesTheWindowThenTheDialogsAndReadsNothingElse) {
    state.config.ConfigTable->Add("RegKey", u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Broken");
    EXPECT_EQ(Click("$EXIT$", "missing.id"), ActionEnd::LauncherClosing);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"close", "close-dialogs"}));
    EXPECT_EQ(click->javaExePath, "");  // the registry was not read
}

TEST_F(SingleActionTest, JavaLocationComesFromTheRegistryAtEveryAction) {
    Click("[DIALOG]x", "");
    EXPECT_EQ(click->javaExePath, "C:\\Java\\jdk1.5\\bin\\java.exe");

    // A missing value, or no registry at all, leaves the path below the root.
    state.config.ConfigTable->Add("RegKey", u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Nothing");
    Click("[DIALOG]x", "");
    EXPECT_EQ(click->javaExePath, "\\jdk1.5\\bin\\java.exe");
    {
        ScopedEnvironment noRegistry("AUTORUN_REGISTRY", disc_ / "none.reg");
        state.config.ConfigTable->Add("RegKey", u"HKEY_LOCAL_MACHINE\\SOFTWARE\\JavaSoft\\JDK");
        Click("$JAVA -version", "present.id");
        EXPECT_EQ(host.CallsOf("run").back(), "\\jdk1.5\\bin\\java.exe -version");
    }
}

// Retries of one click reuse the registry file read at its start; the next click reads it anew.
TEST_F(SingleActionTest, OneClickReadsTheRegistryFileOnce) {
    host.answers = {true, false};  // Retry, then Cancel
    host.onCall = [this](const std::string& call) {
        if (call.rfind("retrycancel|", 0) == 0) {
            test::WriteFile(disc_ / "java.reg", StringReplace(kRegistry, "C:\\\\Java", "D:\\\\Other", 1252));
        }
    };
    Click("$JAVA -version", "missing.id");
    EXPECT_EQ(host.CallsOf("retrycancel").size(), 2u);
    EXPECT_EQ(click->javaExePath, "C:\\Java\\jdk1.5\\bin\\java.exe");
    host.onCall = nullptr;
    Click("[DIALOG]x", "");
    EXPECT_EQ(click->javaExePath, "D:\\Other\\jdk1.5\\bin\\java.exe");
}

TEST_F(SingleActionTest, ARegistryValueThatIsNotTextEndsTheActionWithItsError) {
    state.config.ConfigTable->Add("RegKey", u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Broken");
    for (const char* action : {"[DIALOG]x", "setup.sh", "[DISKCHANGE:Disc 2]setup.sh"}) {
        host.calls.clear();
        try {
            Click(action, "missing.id");
            ADD_FAILURE() << action;
        } catch (const Error& e) {
            EXPECT_EQ(std::string(e.what()), "Invalid data type for 'PathName'");
        }
        EXPECT_TRUE(host.calls.empty()) << action;
        EXPECT_FALSE(state.DiscChangePending);
    }
}

TEST_F(SingleActionTest, AFailedStartIsReportedWithTheSystemText) {
    host.outcomes = {LaunchOutcome{false, 2}};
    Click("", "present.id");  // an empty action is still launched
    EXPECT_EQ(host.calls, (std::vector<std::string>{"run|", "message|" + SysErrorMessage(2)}));

    host.calls.clear();
    host.outcomes = {LaunchOutcome{false, 13}};
    Click("tool.sh", "present.id", true);
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{Rooted("console|ROOT\\tool.sh present.id"), "message|" + SysErrorMessage(13)}));

    host.calls.clear();  // a program that ran is never reported on
    Click("tool.sh", "present.id");
    EXPECT_EQ(host.calls, std::vector<std::string>{"run|tool.sh"});
}

TEST_F(SingleActionTest, NotFoundPromptNamesTheFileAndTheDisc) {
    host.answers = {false};
    Click("$PWD\\setup.sh", "$PWD\\disk2.id");
    // "disk" is replaced in the configured text only; the path keeps its "disk".
    const std::string prompt = "retrycancel|Not found|ROOT\\disk2.id not found.\n\rPlease insert the Product X disc.";
    EXPECT_EQ(host.calls, std::vector<std::string>{Rooted(prompt)});
    EXPECT_EQ(state.RequestedDiscName, "Product X disc");
    EXPECT_FALSE(state.DiscChangePending);

    // An empty verification path is never present.
    host.calls.clear();
    host.answers = {false};
    Click("setup.sh", "");
    EXPECT_EQ(host.calls,
              std::vector<std::string>{"retrycancel|Not found| not found.\n\rPlease insert the Product X disc."});
}

TEST_F(SingleActionTest, RetryRunsEverythingAgainUntilTheFileAppears) {
    host.answers = {true, true, true, true};
    int prompts = 0;
    host.onCall = [&](const std::string& call) {
        if (call.rfind("retrycancel|", 0) == 0 && ++prompts == 2) test::WriteFile(disc_ / "disk2.id", "");
    };
    EXPECT_EQ(Click("[DISKCHANGE:Disc 2]$PWD\\setup.sh", "$PWD\\disk2.id"), ActionEnd::Done);
    const std::string prompt = Rooted("ROOT\\disk2.id not found.\n\rPlease insert the Disc 2.");
    // Each pass reads everything afresh and asks again; once the file is there the third pass
    // runs the action and settles the change that is still pending.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"okcancel|Change disc|Please insert Disc 2.\n\rThen press OK.",
                                                    "retrycancel|Not found|" + prompt,
                                                    "okcancel|Change disc|Please insert Disc 2.\n\rThen press OK.",
                                                    "retrycancel|Not found|" + prompt, Rooted("run|ROOT\\setup.sh")}));
    EXPECT_EQ(host.answers.size(), 0u);
    EXPECT_FALSE(state.DiscChangePending);
    EXPECT_EQ(state.CurrentDiscName, "Disc 2");
}

TEST_F(SingleActionTest, DiscStateFollowsClicksAndAnswers) {
    struct Step {
        const char* action;
        const char* verifyFile;
        std::deque<bool> answers;
        std::vector<std::string> calls;
        bool pending;
        const char* current;
        const char* requested;
    };
    const std::string askDisc2 = "okcancel|Change disc|Please insert Disc 2.\n\rThen press OK.";
    const std::string notFoundDisc2 = "retrycancel|Not found|ROOT\\disk2.id not found.\n\rPlease insert the Disc 2.";
    const char* disc2 = "[DISKCHANGE:Disc 2]setup.sh";
    const Step steps[] = {
        // OK to the change, then Cancel to the not-found prompt: the change stays requested.
        {disc2, "$PWD\\disk2.id", {true, false}, {askDisc2, notFoundDisc2}, true, "Product X disc", "Disc 2"},
        // Any action that passes the disc check settles it.
        {"readme.sh", "present.id", {}, {"run|readme.sh"}, false, "Disc 2", "Disc 2"},
        // Disc 2 is believed in the drive: no change prompt, straight to the not-found prompt.
        {disc2, "$PWD\\disk2.id", {false}, {notFoundDisc2}, true, "Disc 2", "Disc 2"},
        // Cancel in a change prompt settles without changing the current disc.
        {"[DISKCHANGE:Disc<br>3]x",
         "missing.id",
         {false},
         {"okcancel|Change disc|Please insert Disc\n\r3.\n\rThen press OK."},
         false,
         "Disc 2",
         "Disc<br>3"},
        // Settled and failing: the launcher's own disc is named.
        {"plain.sh",
         "missing.id",
         {false},
         {"retrycancel|Not found|missing.id not found.\n\rPlease insert the Product X disc."},
         false,
         "Disc 2",
         "Product X disc"},
        // Requested and failing: the requested disc is named, with its line break.
        {"[DISKCHANGE:Disc<br>3]x",
         "missing.id",
         {true, false},
         {"okcancel|Change disc|Please insert Disc\n\r3.\n\rThen press OK.",
          "retrycancel|Not found|missing.id not found.\n\rPlease insert the Disc\n\r3."},
         true,
         "Disc 2",
         "Disc<br>3"},
        {"\\", "", {}, {"run|\\"}, false, "Disc<br>3", "Disc<br>3"},
    };
    for (const Step& step : steps) {
        host.calls.clear();
        host.answers = step.answers;
        Click(step.action, step.verifyFile);
        std::vector<std::string> expected;
        for (const std::string& call : step.calls) expected.push_back(Rooted(call));
        EXPECT_EQ(host.calls, expected) << step.action;
        EXPECT_EQ(state.DiscChangePending, step.pending) << step.action;
        EXPECT_EQ(state.CurrentDiscName, step.current) << step.action;
        EXPECT_EQ(state.RequestedDiscName, step.requested) << step.action;
        EXPECT_EQ(state.FirstDiscName, "Product X disc");
    }
}

TEST_F(SingleActionTest, DiscNameIsCutFromTheMarkerToTheFirstBracket) {
    struct Case {
        const char* action;
        const char* name;
        const char* rest;
    };
    const Case cases[] = {
        {"[DISKCHANGE:Disc 2]setup.sh", "Disc 2", "setup.sh"},
        {"[DISKCHANGE:Disc 2", "", "[DISKCHANGE:Disc 2"},
        {"[DISKCHANGE:]setup.sh", "", "setup.sh"},
        {"[DISKCHANGE:A]B]c", "A", "B]c"},
        {"x]y[DISKCHANGE:Disc 2]z", "", "y[DISKCHANGE:Disc 2]z"},
        {"go [DISKCHANGE:Disc 2]z", "GE:Disc 2", "z"},  // the marker is expected at the start
    };
    for (const Case& c : cases) {
        host.answers = {false};
        Click(c.action, "missing.id");
        EXPECT_EQ(state.RequestedDiscName, c.name) << c.action;
        EXPECT_EQ(click->action, c.rest) << c.action;
        EXPECT_FALSE(state.DiscChangePending) << c.action;
    }
}

}  // namespace
}  // namespace autorun
