// The Win32 window moved to a monitor of another density (WM_DPICHANGED): it takes the new
// factor, lays its controls out again and takes the rectangle the system proposes; back at
// 96 dpi it is exactly what it was.
#include <gtest/gtest.h>
#include <objbase.h>

#include "ui/win32/main_window.h"

namespace autorun {
namespace {

constexpr UINT kDpiChanged = 0x02E0;

struct Layout {
    RECT button{};
    LRESULT rowHeight = 0;
    bool operator==(const Layout& other) const {
        return EqualRect(&button, &other.button) && rowHeight == other.rowHeight;
    }
};

class MainWindowScale : public ::testing::Test {
protected:
    void SetUp() override {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        TInstallWindows::RegisterClasses();
        window_ = std::make_unique<TInstallWindows>(1252);
        FormTarget& form = *window_;
        form.SetWidth(SizedPart::Window, 620);
        form.SetHeight(SizedPart::Window, 440);
        ButtonTarget& button = form.MenuButton(1);
        button.FitWidthToText("Install the program");
        button.SetCaption("Install");
        button.SetLeft(18);
        button.SetTop(150);
        window_->InstallChecks().AddRow("A component");
    }
    void TearDown() override {
        window_.reset();
        CoUninitialize();
    }

    Layout Now() {
        const auto& button = dynamic_cast<TInstallButton&>(window_->MenuButton(1));
        const HWND list = GetWindow(window_->Handle(), GW_CHILD);
        return Layout{button.Bounds(), SendMessageA(list, LB_GETITEMHEIGHT, 0, 0)};
    }

    RECT MoveTo(UINT dpi, RECT suggested) {
        SendMessageA(window_->Handle(), kDpiChanged, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
        RECT outer{};
        GetWindowRect(window_->Handle(), &outer);
        return outer;
    }

    std::unique_ptr<TInstallWindows> window_;
};

TEST_F(MainWindowScale, FollowsTheWindowToAnotherDensityAndBack) {
    ASSERT_EQ(window_->ScaleFactor(), 1.0);
    const Layout at96 = Now();
    EXPECT_EQ(at96.button.left, 18);
    EXPECT_EQ(at96.button.top, 150);

    const RECT suggested{100, 50, 100 + 1240, 50 + 880};
    const RECT outer = MoveTo(192, suggested);
    EXPECT_EQ(window_->ScaleFactor(), 2.0);
    EXPECT_TRUE(EqualRect(&outer, &suggested));
    const Layout at192 = Now();
    EXPECT_EQ(at192.button.left, 36);
    EXPECT_EQ(at192.button.top, 300);
    // The text is measured anew in a font twice as high: about twice the height.
    EXPECT_NEAR(at192.button.bottom - at192.button.top, 2 * (at96.button.bottom - at96.button.top), 4);
    EXPECT_EQ(at192.rowHeight, 2 * at96.rowHeight);

    MoveTo(144, suggested);
    EXPECT_EQ(window_->ScaleFactor(), 1.5);
    EXPECT_EQ(Now().button.left, 27);

    // 100 dpi rounds to 1: the layout of 96 dpi, exactly.
    MoveTo(100, RECT{0, 0, 620, 440});
    EXPECT_EQ(window_->ScaleFactor(), 1.0);
    EXPECT_TRUE(Now() == at96);
}

}  // namespace
}  // namespace autorun
