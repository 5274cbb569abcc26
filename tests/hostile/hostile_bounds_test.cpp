// Every hostile input stays within its bounds of peak memory and processor time (the child's,
// and the X server's for the launcher), and ends as it should:
// the authoring tool reports and ends, the launcher shows its window (after an error box). Runs
// the built programs as children on the X server of $DISPLAY (CTest gives it one of its own).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>

#include "hostile_cases.h"

namespace autorun::hostile {
namespace {

TEST(HostileInputs, EachStaysWithinItsBounds) {
    const Programs programs{AUTORUN_DISC_TOOL, AUTORUN_LAUNCHER};
    const std::string work = std::filesystem::temp_directory_path() / ("hostile-" + std::to_string(getpid()));
    std::filesystem::create_directories(work);
    for (const HostileCase& c : HostileCases()) {
        SCOPED_TRACE(c.name + ": " + c.input);
        // The limit only ends a hung case: a busy machine may stretch a case's time many times.
        const CaseResult result = RunCase(c, programs, work, std::chrono::seconds(240));
        EXPECT_TRUE(result.sawExpected) << "expected \"" << c.expected << "\", last: " << result.lastWords;
        EXPECT_LT(result.run.peakKiB, c.peakBoundKiB);
        EXPECT_LT(result.run.processorSeconds, c.processorSecondsBound);
        if (c.inLauncher) {
            EXPECT_FALSE(result.run.finished) << "the launcher ended (status " << result.run.status << ")";
            EXPECT_TRUE(result.sawWindow) << "no window";
            EXPECT_LT(result.xServerProcessorSeconds, 2.0) << "the launcher kept the X server busy";
            if (c.xServerGrowthBoundKiB > 0 && result.xServerGrowthKiB >= 0) {
                EXPECT_LT(result.xServerGrowthKiB, c.xServerGrowthBoundKiB) << "the X server grew";
            }
        } else {
            EXPECT_TRUE(result.run.finished && WIFEXITED(result.run.status)) << "status " << result.run.status;
        }
        std::printf("%-34s peak %6.1f MB  %6.3f s (processor %6.3f s)", c.name.c_str(), result.run.peakKiB / 1024.0,
                    result.run.seconds, result.run.processorSeconds);
        if (c.inLauncher && !c.clickFirstButton) std::printf(", first box or window %.3f s", result.startSeconds);
        if (c.clickFirstButton) std::printf(", click %.3f s", result.clickSeconds);
        if (c.inLauncher) std::printf(", X server's processor %.3f s", result.xServerProcessorSeconds);
        if (c.inLauncher && result.xServerGrowthKiB >= 0)
            std::printf(", X server grew %.1f MB", result.xServerGrowthKiB / 1024.0);
        std::printf("\n");
    }
    std::filesystem::remove_all(work);
}

}  // namespace
}  // namespace autorun::hostile
