#include "authoring/check_actions.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "config/config_loader.h"
#include "test_support.h"

namespace autorun {
namespace {

// One Linux entry's section, loaded as `check` loads it, on a medium that holds autorun.inf.
struct CheckedEntry {
    test::TempDir medium;
    std::string root;  // the medium's root: the temporary folder or a folder in it
    EntryUnderCheck entry;

    explicit CheckedEntry(const std::string& keys, const std::string& folder = "") : root(medium.path() + folder) {
        std::filesystem::create_directories(root);
        test::WriteFile(root + "/autorun.inf", "[CONFIG]\r\nSKU=ENT\r\n");
        entry.name = "launcher_linux.properties";
        entry.system = HostSystem::Linux;
        entry.section = "ENT";
        entry.codePage = 1252;
        entry.state = std::make_unique<LauncherState>();
        entry.state->environment.codePage = 1252;
        entry.state->environment.system = HostSystem::Linux;
        entry.state->config.edition = "ENT";
        FillConfigTable(entry.state->config, "[ENT]\n" + keys, 1252);
    }

    // Each finding as "WHERE: MESSAGE"; the actions are checked on their own, with no other check before.
    std::vector<std::string> Findings() {
        autorun::Findings findings;
        CheckActions(entry, MediumFiles(root, false), findings);
        std::vector<std::string> lines;
        for (const Finding& finding : findings.All()) lines.push_back(finding.where + ": " + finding.message);
        return lines;
    }
};

TEST(CheckActions, ReadTheirKeysThemselves) {
    const std::string where = "launcher_linux.properties [ENT] ";
    struct Case {
        const char* what;
        std::string keys;
        std::vector<std::string> findings;
    };
    const Case cases[] = {
        {"a menu button without an action",
         "Button1Text=Go\n",
         {where + "Button1Action: no action: a click asks for the disc and starts nothing"}},
        {"a hidden button is not checked", "Button1Action=\n", {}},
        {"a component list naming an action past ActionTotal",
         "ActionTotal=2\nButton2Text=Parts\nButton2Action=Action1,Action3\nAction1=$EXIT$\nAction2=$EXIT$\n",
         {where + "Button2Action: Action3 is no catalogue action (ActionTotal 2): Range check error"}},
        {"a catalogue action's missing program and verification file",
         "ActionTotal=1\nAction1=$PWD/setup.sh\n",
         {where + "DiskVerifyFile1: no verification file: every click asks for the disc",
          where + "Action1: the program $PWD/setup.sh is not on this medium"}},
        {"no catalogue when ActionTotal does not convert", "ActionTotal=two\nAction1=\n", {}},
        // The launcher opens the component page for a menu button's action holding "Action"
        // before it looks for the information text's marker.
        {"a menu button's information text that names Action",
         "ActionTotal=1\nButton1Text=Read\nButton1Action=[DIALOG]Action1\nAction1=$EXIT$\n",
         {where + "Button1Action: [DIALOG]Action1 is no catalogue action (ActionTotal 1): '[DIALOG]1' is not a valid "
                  "integer value"}},
        {"a catalogue action's information text", "ActionTotal=1\nAction1=[DIALOG]Action1\n", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckedEntry(c.keys).Findings(), c.findings) << c.what;
}

// $PWD stands for wherever users mount the medium: a project in a folder whose name the code
// page cannot write finds its files as one in any other folder.
TEST(CheckActions, FindTheMediumsFilesWhateverItsFolderIsNamed) {
    const std::string keys = "Button1Text=Go\nButton1Action=$PWD/setup.sh\nButton1DiskVerifyFile=$PWD\\readme.txt\n";
    for (const std::string folder : {"/Medium", "/Prüfung 日本"}) {
        CheckedEntry present(keys, folder);
        test::WriteFile(present.root + "/setup.sh", "#!/bin/sh\n");
        test::WriteFile(present.root + "/readme.txt", "read me\n");
        EXPECT_EQ(present.Findings(), std::vector<std::string>{}) << folder;

        CheckedEntry absent(keys, folder);
        const std::string where = "launcher_linux.properties [ENT] Button1";
        EXPECT_EQ(absent.Findings(),
                  (std::vector<std::string>{where + "DiskVerifyFile: the verification file $PWD\\readme.txt is not on "
                                                    "this medium and no [DISKCHANGE: explains it: every click asks for "
                                                    "the disc",
                                            where + "Action: the program $PWD/setup.sh is not on this medium"}))
            << folder;
    }
}

}  // namespace
}  // namespace autorun
