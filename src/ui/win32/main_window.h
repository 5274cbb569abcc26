#pragma once
// TInstallWindows: the launcher's one top-level window (window class "TInstallWindows"), the
// Win32 face of the controller. Two pages of equal size lie at the top-left corner of its
// client area: the menu page (bgImage1 and the eleven menu buttons) and the component page
// (bgImage2, lbDialogTitle, lbCompInfo, InfoText, InstallChecks, btnInstall, btnCancel). The
// pictures, labels and menu buttons have no window of their own: the window paints the page
// in front and hands the pointer's events to the button under it. Only the check list is a
// child window. The window owns the four dialogs, answers the AutoPlay question, and hands every
// event of its controls on to the LauncherEvents it is connected to.
//
// The window is aware of each monitor's density: it takes the scale factor of the monitor it is
// made on before it is first sized, and the new monitor's when it is moved to another
// (WM_DPICHANGED). Everything the configuration gives in pixels, the pages' fixed controls and
// the fonts are multiplied by the factor; pictures are resampled to it.
#include <windows.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "launcher/launcher_events.h"
#include "launcher/launcher_face.h"
#include "ui/win32/check_list.h"
#include "ui/win32/dialogs.h"
#include "ui/win32/gdi.h"
#include "ui/win32/install_button.h"
#include "ui/win32/jpeg_picture.h"
#include "ui/win32/reader_accessible.h"
#include "view/keyboard_focus.h"
#include "view/window_plan.h"

namespace autorun {

constexpr const char* kMainWindowClass = "TInstallWindows";

class TInstallWindows : public LauncherFace, public FormTarget, private ReaderSource {
public:
    // Registers the window classes of the face (the main window's and the dialogs').
    static void RegisterClasses();

    // Makes the window (hidden) and its controls, in fonts of the ANSI code page `cp`; its
    // controls do nothing until it is connected. With `dpi`, drawn at that density whatever the
    // monitor's (a preview of a screen of that density).
    explicit TInstallWindows(CodePage cp, std::optional<UINT> dpi = std::nullopt);
    ~TInstallWindows() override;
    TInstallWindows(const TInstallWindows&) = delete;
    TInstallWindows& operator=(const TInstallWindows&) = delete;

    HWND Handle() const { return window_; }

    // A menu button (1 to 11) as laid out: what the preview measures.
    const TInstallButton& MenuButtonControl(int number) const {
        return *menuButtons_.at(static_cast<std::size_t>(number - 1));
    }

    // Where the controls' events and the errors of the window's own code go from now on; after
    // Disconnect, nowhere (an error is then dropped).
    void Connect(LauncherEvents& events) { events_ = &events; }
    void Disconnect() { events_ = nullptr; }

    // Places the window by the screen rule (full screen size, outer window size), shows and
    // paints it, and writes the "window" trace event.
    void ShowPlaced();

    // LauncherFace.
    FormTarget& Form() override { return *this; }
    void CreateDialogs() override;
    void CloseDialogs() override;
    DialogResult ShowDialog(DialogKind kind, const std::string& title, const std::string& text,
                            const DialogButtonTexts& buttons, int seconds) override;
    void ShowMessageBox(const std::string& caption, const std::string& text, MessageIcon icon) override;
    void ApplyCharset(int charset) override;
    void CloseMainWindow() override;
    void BringPageToFront(Page page) override;
    CheckListView& InstallChecks() override { return CheckList(); }
    void SetInfoText(const std::string& text) override;

    // FormTarget.
    void SetCaption(const std::string& caption) override;
    void SetHeight(SizedPart part, std::int32_t height) override;
    void SetWidth(SizedPart part, std::int32_t width) override;
    ButtonTarget& InstallButton() override { return *btnInstall_; }
    ButtonTarget& CancelButton() override { return *btnCancel_; }
    ButtonTarget& MenuButton(int number) override;
    void SetDialogTitleText(const std::string& text) override;
    void SetCompInfoText(const std::string& text) override;
    double ScaleFactor() const override { return scale_; }
    void SetPicture(int image, const std::string& jpegBytes, int density) override;

private:
    // A word-wrapping label painted by the window; its bounds and font in configured pixels.
    struct Label {
        RECT bounds{};
        FontSpec font{};
        GdiFont gdiFont;
        bool opaque = false;
        TColor background = clWhite;
        std::string text;
    };

    // Posted by an accessibility client's default action: press the place in wParam once the
    // client's call has returned.
    static constexpr UINT kPressPlaceMessage = WM_APP + 1;
    // Posted by a client's default action on a row of the check list: toggle the row in wParam.
    static constexpr UINT kTickRowMessage = WM_APP + 2;
    // Set when a press by key has run its action (see TakeBackKeyboard).
    static constexpr UINT_PTR kTakeBackKeyboardTimer = 1;
    static constexpr UINT kTakeBackKeyboardDelayMs = 250;
    static constexpr DWORD kTakeBackKeyboardPeriodMs = 15000;

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void BuildControls();
    std::unique_ptr<TInstallButton> NewButton(const ButtonPlan& plan);
    void ConnectEvents();
    TCheckListBox& CheckList();
    void SyncTooltips();
    void SetOuterSize(std::optional<int> width, std::optional<int> height);
    void ApplyOuterSize();
    void ApplyScale(UINT dpi);
    void DpiChanged(UINT dpi, const RECT& suggested);
    int Scaled(int pixels) const;
    RECT Scaled(const RECT& rect) const;
    void DecodePicture(int page);

    void Paint();
    void PaintPage(HDC dc) const;
    void PaintLabel(HDC dc, const Label& label) const;
    void SetLabelText(Label& label, const std::string& text);
    void SetLabelCharset(Label& label, int charset);

    TInstallButton* ButtonAt(int x, int y) const;
    void MouseMove(int x, int y);
    void MouseDown(UINT message, int x, int y);
    void MouseUp(UINT message, int x, int y);
    void MouseLeave();

    // Keyboard focus among the buttons of the page in front (main_window_keys.cpp).
    bool HandleFocusKey(WPARAM key, LPARAM flags);
    void HandleFocusClick(int x, int y);
    std::vector<bool> FocusPlaces() const;
    TInstallButton* FocusButton(int place) const;
    bool ComponentPageInFront() const { return frontPage_ == Page::Component; }
    KeyboardFocus& PageFocus() { return ComponentPageInFront() ? pageFocus_ : menuFocus_; }
    void ShowFocus();

    // ReaderSource: the page in front as a reader hears it (main_window_reader.cpp).
    ReaderNode ReaderTree() const override;
    void ReaderPress(const ReaderNode& node) override;
    WindowScreen ReaderScreen() const;
    ScreenButton ReaderButton(const TInstallButton& button, bool shown, bool focused) const;
    ScreenLabel ReaderLabel(const Label& label) const;
    // Tells accessibility clients where the keyboard focus is: the list's row, a button or the
    // window itself.
    void AnnounceFocus() const;
    void PressPlace(int place);
    void TakeBackKeyboard();

    HWND window_ = nullptr;
    DWORD keyPressRanAt_ = 0;  // GetTickCount when a press by key last ran its action
    LauncherEvents* events_ = nullptr;
    UINT queryCancelAutoPlay_ = 0;
    FontSpec font_;
    GdiFont windowFont_;
    UINT dpi_ = 96;
    bool dpiFixed_ = false;  // drawn at a density given when made, not the monitor's
    double scale_ = 1.0;
    SIZE outerSize_{};  // as configured: the frame drawn at 96 dpi included
    Page frontPage_ = Page::Menu;
    SIZE pageSize_{kDesignClientWidth, kDesignClientHeight};
    SIZE imageSize_[2] = {{kDesignClientWidth, kDesignClientHeight}, {kDesignClientWidth, kDesignClientHeight}};
    // The pictures as given (decoded again when the factor changes) and as drawn.
    struct PictureSource {
        std::string jpegBytes;
        int density = 1;
    };
    PictureSource pictureSource_[2];
    JpegPicture bgImage_[2];
    std::array<std::unique_ptr<TInstallButton>, kMenuSlotCount> menuButtons_;
    KeyboardFocus menuFocus_{MenuFocusRules()};       // places: the menu buttons, 0 to 10
    KeyboardFocus pageFocus_{ComponentFocusRules()};  // places: ComponentFocusPlace
    std::unique_ptr<WindowAccessibility> accessibility_;
    std::unique_ptr<TInstallButton> btnInstall_;
    std::unique_ptr<TInstallButton> btnCancel_;
    Label lbDialogTitle_;
    Label lbCompInfo_;
    Label infoText_;
    std::unique_ptr<TCheckListBox> installChecks_;
    HWND tooltip_ = nullptr;
    GdiFont tooltipFont_;
    TInstallButton* hovered_ = nullptr;
    TInstallButton* captured_ = nullptr;  // held by the left button
    bool clickArmed_ = false;             // a single left press, not the second of a double click
    bool trackingLeave_ = false;
    std::string caption_;
    JpegPicture dialogPicture_;
    std::unique_ptr<TDialogForm> dialogs_[4];
};

}  // namespace autorun
