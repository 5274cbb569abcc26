// Where the authoring tool looks for the accessibility plugin a medium carries beside a
// portable launcher: in the launcher's folder, named for the launcher's machine when the
// launcher's name carries one.
#include <gtest/gtest.h>

#include "authoring/reader_plugin_file.h"

namespace autorun {
namespace {

TEST(ReaderPluginBeside, IsInTheLaunchersFolderNamedForItsMachine) {
    const struct {
        const char* launcher;
        const char* plugin;
    } cases[] = {
        {"/usr/lib/autorun-disc/autorun-launcher", "/usr/lib/autorun-disc/libautorun-atspi.so"},
        {"/usr/lib/autorun-disc/autorun-launcher-aarch64", "/usr/lib/autorun-disc/libautorun-atspi-aarch64.so"},
        {"build/portable/autorun-launcher", "build/portable/libautorun-atspi.so"},
        {"autorun-launcher", "libautorun-atspi.so"},
        // A launcher named otherwise (given with --linux-launcher) has the plain name beside it.
        {"/tmp/my launcher", "/tmp/libautorun-atspi.so"},
    };
    for (const auto& c : cases) EXPECT_EQ(ReaderPluginBeside(c.launcher), c.plugin) << c.launcher;
}

}  // namespace
}  // namespace autorun
