// UI tests run on a real X server (a private Xvfb, see tests/run-under-xvfb.sh).
#include <FL/Fl.H>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    Fl::visual(FL_RGB);
    return RUN_ALL_TESTS();
}
