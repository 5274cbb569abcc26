/*
 * Runs a table of key names through IsPlatformKey and compares each answer with the expected flag.
 */
#include "authoring/check_keys.h"

#include <gtest/gtest.h>

namespace autorun {
namespace {

TEST(CheckKeys, PlatformKeysAreTheActionsCommandsVerificationFilesAndTooltips) {
    struct Case {
        const char* key;
        bool platform;
    };
    // The number is required and nothing may follow a complete name: Action12 is a platform key,
    // but Action, ButtonAction and Action1x are not.
    const Case cases[] = {
        {"Button3Action", true},   {"Button10ToolTip", true}, {"Button1DiskVerifyFile", true},
        {"Action12", true},        {"Command1", true},        {"Description7", true},
        {"DiskVerifyFile2", true}, {"Button3Left", false},    {"Button1Text", false},
        {"Button2Color", false},   {"Text1", false},          {"Title", false},
        {"ButtonAction", false},   {"Action", false},         {"Action1x", false},
        {"ActionTotal", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsPlatformKey(c.key), c.platform) << c.key;
}

}  // namespace
}  // namespace autorun
