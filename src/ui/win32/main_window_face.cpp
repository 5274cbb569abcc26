// What the controller and the model ask of the Win32 window: dialogs, message boxes, pages,
// fonts, and the window's size, texts and pictures.
#include "ui/win32/main_window.h"

#include <commctrl.h>

#include <algorithm>

#include "view/dialog_picture.h"
#include "view/dialog_plan.h"
#include "view/display_scale.h"
#include "view/placement.h"
#include "ui/win32/shown_text.h"

namespace autorun {

namespace {

// Stores each setting in a member of the window and passes it on to the controls and dialogs that
// exist. The check list and the dialogs may be missing at any moment, so their pointers are tested
// first, and those made later start from the stored font and scale. CreateDialogs fills the slots
// that DialogIndex numbers, ShowDialog runs one of them, and CloseDialogs empties them. Sizes stay
// in configured pixels until DecodePicture multiplies them by the scale factor. Changes to the
// page, sizes or pictures only invalidate the window, and the drawing follows with a later paint
// message.
int DialogIndex(DialogKind kind) {
    switch (kind) {
        case DialogKind::Info: return 0;
        case DialogKind::OKCancel: return 1;
        case DialogKind::RetryCancel: return 2;
        case DialogKind::Delay: return 3;
    }
    return 0;
}

}  // namespace

// --- LauncherFace ---------------------------------------------------------------------------

void TInstallWindows::CreateDialogs() {
    for (DialogKind kind : {DialogKind::Info, DialogKind::OKCancel, DialogKind::RetryCancel, DialogKind::Delay}) {
        // A second call replaces the dialogs: the new one is built first, then the assignment
        // destroys the one that held the slot.
        auto& dialog = dialogs_[DialogIndex(kind)];
        dialog = std::make_unique<TDialogForm>(kind, window_, dialogPicture_, font_.ansiCodePage);
        dialog->SetScale(scale_, dpi_);
    }
}

// From here until the next CreateDialogs, ShowDialog returns NoResult and ApplyCharset skips the
// empty slots.
void TInstallWindows::CloseDialogs() {
    for (auto& dialog : dialogs_) dialog.reset();
}

DialogResult TInstallWindows::ShowDialog(DialogKind kind, const std::string& title, const std::string& text,
                                         const DialogButtonTexts& buttons, int seconds) {
    TDialogForm* dialog = dialogs_[DialogIndex(kind)].get();
    if (dialog == nullptr) return DialogResult::NoResult;
    // Decoded when first needed: most runs show no dialog, and the first paint need not wait.
    if (dialogPicture_.Empty()) {
        // The length is passed explicitly because JPEG data contains zero bytes, at which a view
        // made from the pointer alone would end.
        const auto bytes = [](const unsigned char* data, std::size_t size) {
            return std::string_view(reinterpret_cast<const char*>(data), size);
        };
        const DialogPictureChoice choice = ChooseDialogPicture(scale_);
        dialogPicture_ = choice.doubleSize
                             ? JpegPicture(bytes(kDialogPictureDouble, kDialogPictureDoubleSize), choice.drawScale)
                             : JpegPicture(bytes(kDialogPicture, kDialogPictureSize), choice.drawScale);
    }
    const DialogResult result = dialog->Show(title, text, buttons, seconds);
    // A reader hears where the focus is back in the window, not only the window's name.
    if (kind != DialogKind::Delay) AnnounceFocus();
    return result;
}

void TInstallWindows::ShowMessageBox(const std::string& caption, const std::string& text, MessageIcon icon) {
    // The A function reads both texts in the process's ANSI code page, whatever character set
    // font_ has. An icon other than Stop gives a box with no icon. The call returns only when the
    // user has closed the box.
    MessageBoxA(window_, text.c_str(), caption.c_str(), MB_OK | (icon == MessageIcon::Stop ? MB_ICONSTOP : 0));
}

void TInstallWindows::ApplyCharset(int charset) {
    // Set before the rest, because the window and tooltip fonts below are built from font_, as is
    // a check list made later.
    font_.charset = charset;
    windowFont_ = GdiFont(font_);
    for (auto& button : menuButtons_) button->SetFontCharset(charset);
    btnCancel_->SetFontCharset(charset);
    btnInstall_->SetFontCharset(charset);
    SetLabelCharset(infoText_, charset);
    if (installChecks_) installChecks_->SetFontCharset(charset);  // else made with font_'s
    SetLabelCharset(lbCompInfo_, charset);
    SetLabelCharset(lbDialogTitle_, charset);
    // The hints are drawn in the window's character set, so that Japanese hints show.
    tooltipFont_ = GdiFont(font_, scale_);
    // WM_SETFONT does not hand over ownership, so tooltipFont_ has to stay alive as long as the
    // tooltip draws with it.
    if (tooltip_ != nullptr) SendMessageA(tooltip_, WM_SETFONT, reinterpret_cast<WPARAM>(tooltipFont_.get()), FALSE);
    for (auto& dialog : dialogs_) {
        if (dialog) dialog->ApplyCharset(charset);
    }
}

void TInstallWindows::CloseMainWindow() {
    // Posted, not sent: the caller returns first, and the close is handled when the message loop
    // reaches it.
    if (window_ != nullptr) PostMessageA(window_, WM_CLOSE, 0, 0);
}

void TInstallWindows::BringPageToFront(Page page) {
    // Set first, since the tests below and PageFocus() choose by it.
    frontPage_ = page;
    // The pointer is no longer over the buttons of the page that goes to the back.
    if (hovered_ != nullptr) hovered_->MouseLeave();
    hovered_ = nullptr;
    for (auto& button : menuButtons_) button->SetPageInFront(frontPage_ == Page::Menu);
    btnInstall_->SetPageInFront(frontPage_ == Page::Component);
    btnCancel_->SetPageInFront(frontPage_ == Page::Component);
    // When the menu page comes up and no list has been made, CheckList() is not called, as there
    // is nothing to hide.
    if (frontPage_ == Page::Component || installChecks_) {
        ShowWindow(CheckList().Handle(), frontPage_ == Page::Component ? SW_SHOW : SW_HIDE);
    }
    // Only the component page's focus starts afresh at a page change; menuFocus_ is not reset
    // here. The reset has to come before ShowFocus, which would otherwise work from the old place.
    pageFocus_.Reset();
    ShowFocus();
    if (tooltip_ != nullptr) SendMessageA(tooltip_, TTM_ACTIVATE, frontPage_ == Page::Menu, 0);
    InvalidateRect(window_, nullptr, FALSE);
    // The client area's children are the other page's now: readers read them anew.
    NotifyWinEvent(EVENT_OBJECT_REORDER, window_, OBJID_CLIENT, CHILDID_SELF);
}

void TInstallWindows::SetInfoText(const std::string& text) { SetLabelText(infoText_, text); }

// --- FormTarget -----------------------------------------------------------------------------

void TInstallWindows::SetCaption(const std::string& caption) {
    caption_ = ShownText(caption);
    SetWindowTextA(window_, caption_.c_str());
}

// The window's size is its outer size, frame and caption bar included, within four screens.
void TInstallWindows::SetOuterSize(std::optional<int> width, std::optional<int> height) {
    // An absent side keeps its stored value: SetHeight passes no width, so outerSize_.cx stays as
    // it was.
    if (width) outerSize_.cx = SaneWindowSide(*width, GetSystemMetrics(SM_CXSCREEN));
    if (height) outerSize_.cy = SaneWindowSide(*height, GetSystemMetrics(SM_CYSCREEN));
    ApplyOuterSize();
}

void TInstallWindows::SetHeight(SizedPart part, std::int32_t height) {
    // Both pages share pageSize_, so the last height given for either holds for both. An image's
    // height is only stored: a picture already decoded keeps its size until DecodePicture runs
    // again, so the size should be set before SetPicture.
    switch (part) {
        case SizedPart::Window: SetOuterSize(std::nullopt, height); break;
        case SizedPart::Page1:
        case SizedPart::Page2: pageSize_.cy = height; break;
        case SizedPart::BgImage1: imageSize_[0].cy = height; break;
        case SizedPart::BgImage2: imageSize_[1].cy = height; break;
    }
    InvalidateRect(window_, nullptr, FALSE);
}

void TInstallWindows::SetWidth(SizedPart part, std::int32_t width) {
    switch (part) {
        case SizedPart::Window: SetOuterSize(width, std::nullopt); break;
        case SizedPart::Page1:
        case SizedPart::Page2: pageSize_.cx = width; break;
        case SizedPart::BgImage1: imageSize_[0].cx = width; break;
        case SizedPart::BgImage2: imageSize_[1].cx = width; break;
    }
    InvalidateRect(window_, nullptr, FALSE);
}

// Buttons count from 1 and slots from 0, so button 11 is slot 10. Number 0 turns into a huge index
// after the cast, and at() throws std::out_of_range for it as for a number past the last button.
ButtonTarget& TInstallWindows::MenuButton(int number) { return *menuButtons_.at(static_cast<std::size_t>(number - 1)); }

void TInstallWindows::SetDialogTitleText(const std::string& text) { SetLabelText(lbDialogTitle_, text); }
void TInstallWindows::SetCompInfoText(const std::string& text) { SetLabelText(lbCompInfo_, text); }

void TInstallWindows::SetPicture(int image, const std::string& jpegBytes, int density) {
    const int page = image == 2 ? 1 : 0;
    // DecodePicture reads the stored source, so the new one must be in place before the call. If
    // decoding throws, the old source is put back and still matches the picture in bgImage_, which
    // is assigned only after a successful decode.
    PictureSource previous = std::move(pictureSource_[page]);
    pictureSource_[page] = PictureSource{jpegBytes, density > 0 ? density : 1};
    try {
        DecodePicture(page);
    } catch (...) {
        pictureSource_[page] = std::move(previous);
        throw;
    }
}

// Drawn at the window's factor over the picture's own density.
void TInstallWindows::DecodePicture(int page) {
    const PictureSource& source = pictureSource_[page];
    const int screen[2] = {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    // The shown size follows the configured size and the window's factor, not the picture's
    // density. At scale 1.5, a configured width of 400 gives 600; a JPEG 800 pixels wide with
    // density 2 is drawn at 1.5 / 2 = 0.75, which is also 600. The limit taken from the screen
    // keeps a huge configured size from asking for a huge bitmap.
    const SIZE shown{std::min(Scaled(static_cast<int>(imageSize_[page].cx)), LargestWindowSide(screen[0])),
                     std::min(Scaled(static_cast<int>(imageSize_[page].cy)), LargestWindowSide(screen[1]))};
    bgImage_[page] = JpegPicture(source.jpegBytes, scale_ / source.density, shown.cx, shown.cy);
    InvalidateRect(window_, nullptr, FALSE);
}

}  // namespace autorun
