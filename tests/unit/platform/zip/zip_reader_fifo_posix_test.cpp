// The archive reader and special files (POSIX: a FIFO at the archive's path).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/error.h"
#include "platform/zip/zip_reader.h"
#include "test_support.h"

namespace autorun {
namespace {

TEST(ZipReaderFile, ASpecialFileIsRefusedWithoutBlocking) {
    const test::TempDir dir;
    ZipReader reader;
    ASSERT_EQ(mkfifo((dir / "pipe.jar").c_str(), 0644), 0);
    std::string error;
    try {
        reader.Open(dir / "pipe.jar");
    } catch (const Error& e) {
        error = e.what();
    }
    EXPECT_EQ(error, "pipe.jar: is not a regular file");
    EXPECT_FALSE(reader.IsOpen());
}

}  // namespace
}  // namespace autorun
