/*
 * Sorts each action string into its kind twice, as the text of a menu button and as a catalogue
 * entry. Only a menu button can open the component list, so the same string may give two kinds;
 * the strings with two markers show which rule is asked first.
 */
#include "actions/action_kind.h"

#include <gtest/gtest.h>

namespace autorun {
namespace {

TEST(ActionKind, DecidedInTheLaunchersOrder) {
    struct Case {
        const char* action;
        ActionKind fromMenuButton;
        ActionKind fromCatalogue;
    };
    // "[DIALOG]Action1" holds both marks: on a menu button the component list wins, in the
    // catalogue the dialog marker is left to decide.
    const Case cases[] = {
        {"Action1,Action2", ActionKind::ComponentList, ActionKind::Launch},
        {"$EXIT$", ActionKind::Exit, ActionKind::Exit},
        {"$exit$", ActionKind::Launch, ActionKind::Launch},
        {" $EXIT$", ActionKind::Launch, ActionKind::Launch},
        {"[DIALOG]Read me", ActionKind::InformationText, ActionKind::InformationText},
        {"[DIALOG]Action1", ActionKind::ComponentList, ActionKind::InformationText},
        {"[DISKCHANGE:Disc 2]setup.exe", ActionKind::DiscChange, ActionKind::DiscChange},
        {"[DIALOG][DISKCHANGE:Disc 2]", ActionKind::InformationText, ActionKind::InformationText},
        {"setup.exe /action", ActionKind::Launch, ActionKind::Launch},  // "Action" in this exact case only
        {"", ActionKind::Launch, ActionKind::Launch},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KindOfAction(c.action, ActionSource::MenuButton), c.fromMenuButton) << c.action;
        EXPECT_EQ(KindOfAction(c.action, ActionSource::Catalogue), c.fromCatalogue) << c.action;
    }
}

}  // namespace
}  // namespace autorun
