#include "ui/fltk/main_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Tooltip.H>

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
#include "view/window_plan.h"
#include "view/tcolor.h"
#include "ui/fltk/fltk_style.h"

namespace autorun {

namespace {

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

// A button as the plan has it, at its place on the screen; it scales its font and frame by
// itself.
TInstallButton* NewButton(Fl_Group& page, const ButtonPlan& plan, double scale) {
    auto* button = new TInstallButton();
    page.add(button);
    const DesignRect& r = plan.bounds;
    button->resize(ScaledLength(r.left, scale), ScaledLength(r.top, scale), ScaledLength(r.width, scale),
                   ScaledLength(r.height, scale));
    ApplyButtonPlan(*button, plan, scale);
    return button;
}

TLabel* NewLabel(const LabelPlan& plan, double scale) {
    const DesignRect& r = plan.bounds;
    return new TLabel(ScaledLength(r.left, scale), ScaledLength(r.top, scale), ScaledLength(r.width, scale),
                      ScaledLength(r.height, scale), ScaledFont(plan.font, scale), plan.transparent, plan.background);
}

}  // namespace

TInstallWindows::~TInstallWindows() { SetLateErrorReporter(nullptr); }

TInstallWindows::TInstallWindows(CodePage cp, double scaleFactor)
    : Fl_Double_Window(kDesignClientWidth, kDesignClientHeight),
      font_(RegularWindowFont(cp)),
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
    for (int slot = 0; slot < kMenuSlotCount; ++slot) {
        menuButtons_[static_cast<std::size_t>(slot)] =
            NewButton(*Page1, MenuButtonPlan(slot, font_.ansiCodePage), scale_);
    }
    Page1->end();
}

void TInstallWindows::BuildPage2() {
    Page2 = NewPage(w(), h());
    bgImage2 = new PictureBox(0, 0, w(), h());
    const ComponentPagePlan plan = ComponentPage(font_.ansiCodePage);
    lbDialogTitle = NewLabel(plan.dialogTitle, scale_);
    lbCompInfo = NewLabel(plan.compInfo, scale_);
    InfoText = NewLabel(plan.infoText, scale_);
    btnInstall = NewButton(*Page2, plan.install, scale_);
    btnCancel = NewButton(*Page2, plan.cancel, scale_);
    // Last: the list lies above the labels it overlaps and gets the pointer first.
    const DesignRect& list = plan.checkList;
    installChecks_ = new TCheckListBox(Scaled(list.left), Scaled(list.top), Scaled(list.width), Scaled(list.height));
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
    for (int number = 1; number <= kMenuSlotCount; ++number) {
        MenuButton(number).SetOnClick([this, number](TInstallButton&) {
            if (events_) events_->MenuButtonClick(number);
        });
    }
    btnInstall->SetOnClick([this](TInstallButton&) {
        if (events_) events_->InstallClick();
    });
    btnCancel->SetOnClick([this](TInstallButton&) {
        if (events_) events_->CancelClick();
    });
    installChecks_->SetOnClickCheck([this] {
        if (events_) events_->InstallChecksClickCheck();
    });
    installChecks_->SetOnKeyUp([this](int) {
        if (events_) events_->InstallChecksKeyUp();
    });
    installChecks_->SetOnMouseMove([this](int x, int y) {
        // The list takes the focus under the pointer: it becomes the focused place.
        if (pageFocus_.Focused() != kFocusCheckList) {
            pageFocus_.FocusTaken(kFocusCheckList);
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
