#include "ui/fltk/main_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Tooltip.H>

#include "actions/component_page.h"
#include "ui/fltk/dialogs.h"
#include "ui/fltk/visible_text.h"
#include "ui/fltk/face_guard.h"
#include "ui/fltk/install_button.h"
#include "ui/fltk/main_window_icon.h"
#include "ui/fltk/main_window_label.h"
#include "ui/fltk/picture_box.h"
#include "ui/fltk/x11/display_factor.h"
#include "ui/fltk/x11/key_events.h"
#include "ui/fltk/x11/single_instance.h"
#include "view/display_scale.h"
#include "view/tcolor.h"
#include "ui/fltk/fltk_style.h"

namespace autorun {

namespace {

constexpr int kMenuButtonLeft = 18;
constexpr int kMenuButtonTops[] = {153, 172, 191, 210, 229, 245, 264, 283, 302, 321, 340};
constexpr int kMenuButtonWidth = 164;
constexpr int kMenuButtonHeight = 23;

FontSpec BoldFont(CodePage cp) { return FontSpec{13, true, kDefaultCharset, cp}; }
FontSpec RegularFont(CodePage cp) { return FontSpec{11, false, kDefaultCharset, cp}; }

// The same font with its character height at the window's scale.
FontSpec ScaledFont(FontSpec font, double scale) {
    font.height = ScaledLength(font.height, scale);
    return font;
}

// A page: a panel of the window's colour at the top-left corner of the client area whose
// children keep their places whatever its size.
Fl_Group* NewPage(int width, int height) {
    auto* page = new Fl_Group(0, 0, width, height);
    page->box(FL_FLAT_BOX);
    page->color(ResolveColor(clBtnFace));
    page->resizable(nullptr);
    return page;
}

// A button at its place on the screen; it scales its font and frame by itself.
TInstallButton* NewButton(Fl_Group& page, int x, int y, int w, int h, double scale, const FontSpec& font,
                          TColor fontColor) {
    auto* button = new TInstallButton();
    page.add(button);
    button->resize(x, y, w, h);
    button->SetScale(scale);
    button->SetFont(font);
    button->SetFontColor(fontColor);
    return button;
}

// A button of the component page: button-face fill, navy highlight, black text.
TInstallButton* NewPageButton(Fl_Group& page, int x, int y, double scale, const FontSpec& font, TAlign align) {
    constexpr int kDesignWidth = 75;
    constexpr int kDesignHeight = 24;
    TInstallButton* button = NewButton(page, x, y, ScaledLength(kDesignWidth, scale),
                                       ScaledLength(kDesignHeight, scale), scale, font, clBlack);
    button->SetAlign(align);
    button->SetColor(clBtnFace);
    button->SetHighlightColor(clNavy);
    return button;
}

}  // namespace

TInstallWindows::~TInstallWindows() { SetLateErrorReporter(nullptr); }

TInstallWindows::TInstallWindows(CodePage cp, double scaleFactor)
    : Fl_Double_Window(kDesignClientWidth, kDesignClientHeight),
      font_(RegularFont(cp)),
      scale_(scaleFactor > 0 ? RoundedScaleFactor(scaleFactor) : DisplayScaleFactor()) {
    SetCaptionText(kDefaultApplicationTitle);
    // FLTK gives the first class it is told to every window without one: the dialogs and
    // boxes must not pass for the main window.
    Fl_Window::default_xclass("autorun-launcher");
    xclass(kMainWindowClass);
    SetLauncherIcon(*this);
    color(ResolveColor(clBtnFace));
    resizable(nullptr);
    SetFixedSize(Scaled(kDesignClientWidth), Scaled(kDesignClientHeight));
    // Tooltips are one face and size for the whole program.
    if (scale_ != kUnscaled) Fl_Tooltip::size(static_cast<Fl_Fontsize>(Scaled(FL_NORMAL_SIZE)));
    callback(WindowCallback);
    BuildPage1();
    BuildPage2();
    end();
    Page2->hide();
    ConnectEvents();
    WatchKeyEvents();
    SetLateErrorReporter([this](const std::exception& error) {
        if (events_ != nullptr) events_->ReportError(error);
    });
}

void TInstallWindows::BuildPage1() {
    Page1 = NewPage(w(), h());
    bgImage1 = new PictureBox(0, 0, w(), h());
    for (int slot = 0; slot < kMenuButtonCount; ++slot) {
        menuButtons_[static_cast<std::size_t>(slot)] =
            NewButton(*Page1, Scaled(kMenuButtonLeft), Scaled(kMenuButtonTops[slot]), Scaled(kMenuButtonWidth),
                      Scaled(kMenuButtonHeight), scale_, BoldFont(font_.ansiCodePage), clWhite);
    }
    Page1->end();
}

void TInstallWindows::BuildPage2() {
    Page2 = NewPage(w(), h());
    bgImage2 = new PictureBox(0, 0, w(), h());
    const FontSpec bold = ScaledFont(BoldFont(font_.ansiCodePage), scale_);
    const FontSpec regular = ScaledFont(RegularFont(font_.ansiCodePage), scale_);
    lbDialogTitle = new TLabel(Scaled(19), Scaled(144), Scaled(326), Scaled(25), bold, false, clWhite);
    lbCompInfo = new TLabel(Scaled(358), Scaled(98), Scaled(208), Scaled(39), bold, true);
    InfoText = new TLabel(Scaled(358), Scaled(136), Scaled(208), Scaled(213), regular, true);
    // Right-aligned: its right edge stays at 460 and its bottom edge at 392 (times the scale).
    btnInstall = NewPageButton(*Page2, Scaled(385), Scaled(368), scale_, BoldFont(font_.ansiCodePage), alRight);
    btnCancel = NewPageButton(*Page2, Scaled(467), Scaled(368), scale_, BoldFont(font_.ansiCodePage), alLeft);
    // Last: the list lies above the labels it overlaps and gets the pointer first.
    installChecks_ = new TCheckListBox(Scaled(19), Scaled(160), Scaled(321), Scaled(193));
    installChecks_->SetScale(scale_);
    installChecks_->SetFontCodePage(font_.ansiCodePage);
    installChecks_->SetFontCharset(font_.charset);
    Page2->end();
}

TInstallButton& TInstallWindows::MenuButton(int number) const {
    return *menuButtons_.at(static_cast<std::size_t>(number - 1));
}

// --- Events -------------------------------------------------------------------------------

void TInstallWindows::ConnectEvents() {
    for (int number = 1; number <= kMenuButtonCount; ++number) {
        MenuButton(number).SetOnClick([this, number](TInstallButton&) {
            if (events_) events_->MenuButtonClick(number);
        });
    }
    btnInstall->SetOnClick([this](TInstallButton&) { if (events_) events_->InstallClick(); });
    btnCancel->SetOnClick([this](TInstallButton&) { if (events_) events_->CancelClick(); });
    installChecks_->SetOnClickCheck([this] { if (events_) events_->InstallChecksClickCheck(); });
    installChecks_->SetOnKeyUp([this](int) { if (events_) events_->InstallChecksKeyUp(); });
    installChecks_->SetOnMouseMove([this](int x, int y) {
        // The list takes the focus under the pointer: it becomes the focused place.
        if (pageFocus_.Focused() != 0) {
            pageFocus_.FocusTaken(0);
            ShowFocus();
        }
        if (events_) events_->InstallChecksMouseMove(x, y);
    });
}

// The window manager's close (close button, window menu, close keystroke) closes the
// launcher. FLTK also calls this for Escape, which does nothing here.
void TInstallWindows::WindowCallback(Fl_Widget* window, void*) {
    if (Fl::event() != FL_CLOSE) return;
    window->hide();
}

// --- Pages, fonts, dialogs ----------------------------------------------------------------

void TInstallWindows::BringPageToFront(Page page) {
    Fl_Group* front = page == Page::Component ? Page2 : Page1;
    Fl_Group* back = front == Page1 ? Page2 : Page1;
    // The pointer is no longer over the buttons of the page that goes to the back.
    for (int index = 0; index < back->children(); ++index) {
        auto* button = dynamic_cast<TInstallButton*>(back->child(index));
        if (button && button->Hovered()) button->handle(FL_LEAVE);
    }
    back->hide();
    insert(*front, children());  // last child: drawn on top
    front->show();
    pageFocus_.Reset();
    ShowFocus();
}

void TInstallWindows::ApplyCharset(int charset) {
    font_.charset = charset;
    // Tooltips are drawn in one face for the whole program: the window's character set
    // decides it, so that Japanese hints do not show as boxes.
    Fl_Tooltip::font(FltkFace(FontSpec{Fl_Tooltip::size(), false, charset}));
    for (TInstallButton* button : menuButtons_) button->SetFontCharset(charset);
    btnCancel->SetFontCharset(charset);
    btnInstall->SetFontCharset(charset);
    InfoText->SetFontCharset(charset);
    installChecks_->SetFontCharset(charset);
    lbCompInfo->SetFontCharset(charset);
    lbDialogTitle->SetFontCharset(charset);
    for (auto& dialog : dialogs_) {
        if (dialog) dialog->ApplyCharset(charset);
    }
}

// The dialogs come before the configuration: loading it applies its character set to them.
void TInstallWindows::CreateDialogs() {
    for (DialogKind kind : {DialogKind::Info, DialogKind::OKCancel, DialogKind::RetryCancel, DialogKind::Delay}) {
        dialogs_[static_cast<int>(kind)] = std::make_unique<TDialogForm>(kind, font_.ansiCodePage, scale_);
    }
}

void TInstallWindows::CloseDialogs() {
    for (auto& dialog : dialogs_) dialog.reset();
}

void TInstallWindows::SetInfoText(const std::string& text) { InfoText->SetText(text); }

// --- The model's target -------------------------------------------------------------------

void TInstallWindows::SetCaptionText(const std::string& ansi) {
    captionUtf8_ = std::string(CutUtf8(AnsiToUtf8(ansi, font_.ansiCodePage)));
    label(captionUtf8_.c_str());
}

}  // namespace autorun
